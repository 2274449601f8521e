/*
 * Finds the VID_ and PID_ markers in an uppercased copy of the path, then reads the four
 * characters after each marker in the original path as hexadecimal digits.
 */
#include "Flashwright/Engine/HID/HIDDevicePathWin.h"

#include <cwctype>

namespace {

std::size_t FindMarker(std::wstring const& path, wchar_t const* marker)
{
    // Searching an uppercased copy makes the markers match in any case; the index still fits the
    // original, because towupper maps each character to exactly one.
    std::wstring upper(path);
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    return upper.find(marker);
}

std::uint32_t HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return static_cast<std::uint32_t>(c - L'0');
    if (c >= L'A' && c <= L'F')
        return static_cast<std::uint32_t>(c - L'A' + 10);
    if (c >= L'a' && c <= L'f')
        return static_cast<std::uint32_t>(c - L'a' + 10);
    return 0;
}

std::uint32_t IdAfter(std::wstring const& path, wchar_t const* marker)
{
    std::size_t const at = FindMarker(path, marker);
    if (at == std::wstring::npos)
        return 0;
    std::uint32_t id = 0;
    // Skips the 4-character marker; for "...VID_04B4&..." the digits 0, 4, B, 4 give 0x04B4.
    for (std::size_t i = at + 4; i < at + 8; ++i)
        id = id * 16 + (i < path.size() ? HexDigit(path[i]) : 0);
    return id;
}

}  // namespace

void GetVidPidFromHIDDevicePath(std::wstring const& path, std::uint32_t& vendorId, std::uint32_t& productId)
{
    vendorId = IdAfter(path, L"VID_");
    productId = IdAfter(path, L"PID_");
}
