// An independent reading of a shipped document: every element below the root in document
// order, with its attributes and its character data, as the skin and string-table readers
// receive them. The tests check the documents' own structure through it (which names a skin
// defines and refers to, which languages every string carries) where the readers keep only
// what they resolved.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQTest {

struct XMLElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // UTF-8
    int depth = 0;     // 0 for the children of the root

    std::string Attribute(char const* key) const;
};

// The whole document (a file, or a "::" resource on Windows); throws when it cannot be read
// or is malformed.
std::vector<XMLElement> ReadOutline(TQ::StringT<> const& path);
// The document's bytes as they are stored.
std::vector<char> ReadDocumentBytes(TQ::StringT<> const& path);

}  // namespace TQTest
