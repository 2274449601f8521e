// A path of a chosen length below a folder, through nested folders: for paths longer than a
// Unix socket's address holds (107 bytes), or of exactly that length.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>

// The path below `base` of exactly `length` characters (at least two more than `base`'s), each
// of its names at most 50 characters long. Nothing is made.
inline std::filesystem::path NestedPathOfLength(std::filesystem::path const& base, std::size_t length)
{
    constexpr std::size_t kLongestName = 50;
    std::string path = base.string();
    while (path.size() < length) {
        std::size_t const left = length - path.size() - 1;  // after the separator
        std::size_t name = std::min(left, kLongestName);
        // One character left over would be a separator without a name.
        if (left - name == 1)
            --name;
        path += "/" + std::string(name, 'n');
    }
    return path;
}
