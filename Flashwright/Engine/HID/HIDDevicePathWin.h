#pragma once

#include <cstdint>
#include <string>

// The USB ids named in a HID interface path: the four hexadecimal digits after "VID_" and
// after "PID_", markers matched in any case. An id whose marker is absent stays 0; a character
// that is no hexadecimal digit, or the end of the path, counts as digit 0.
void GetVidPidFromHIDDevicePath(std::wstring const& path, std::uint32_t& vendorId, std::uint32_t& productId);
