// String-table documents for the reader tests, written as the shipped files are: UTF-16 with a
// byte-order mark, or UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TQ::Testing {

// One "String" with its texts per language id ("0x0009" and the like, as written in the file).
struct TestString {
    std::string id;
    std::vector<std::pair<std::string, std::string>> texts;
};

// "<Zelvo_StringTable_Definitions>" holding one "StringTable" of the id with the strings,
// wrapped in "Application" when an application name is given.
std::string StringTableDocument(std::string const& tableID, std::vector<TestString> const& strings,
                                std::string const& applicationName = std::string());

// UTF-16 little-endian with a byte-order mark, declared as "UTF-16".
std::vector<std::uint8_t> AsUtf16File(std::string const& utf8Document);
std::vector<std::uint8_t> AsUtf8File(std::string const& utf8Document);

}  // namespace TQ::Testing
