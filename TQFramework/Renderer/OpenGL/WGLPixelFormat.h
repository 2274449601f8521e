// The WGL context's choice of a pixel format, as decisions over descriptor flags and the
// driver's extension list, apart from the calls that ask the driver.
//
// The window first gets the format ChoosePixelFormat gives for a double-buffered RGBA window
// format that copies on swap. Only when that format does not both double-buffer and copy on
// swap is the driver asked (WGL_ARB_pixel_format) for its first format that does; a generic
// (software) format from it is not taken, except format 14 with flags 0x8465, which drivers
// report for an accelerated format and is taken as 0x8425.
#pragma once

#include <cstdint>

namespace TQ::WGLPixelFormat {

// PIXELFORMATDESCRIPTOR flags, as the driver reports them.
inline constexpr std::uint32_t kDoubleBuffer = 0x1;
inline constexpr std::uint32_t kDrawToWindow = 0x4;
inline constexpr std::uint32_t kSupportOpenGL = 0x20;
inline constexpr std::uint32_t kGenericFormat = 0x40;
inline constexpr std::uint32_t kSwapCopy = 0x400;
inline constexpr std::uint32_t kSupportComposition = 0x8000;

// The flags asked of ChoosePixelFormat.
inline constexpr std::uint32_t kRequestedFlags = kDrawToWindow | kSupportOpenGL | kSwapCopy | kDoubleBuffer;

struct Buffering {
    bool doubleBuffered = true;
    bool swapCopies = true;
};

// How the format ChoosePixelFormat gave presents its frames.
Buffering OfChosenFormat(std::uint32_t flags);
// Whether the driver is asked for a format that double-buffers and copies on swap.
bool NeedsARBFormat(Buffering const& chosen);
// The flags the driver's first ARB format is judged by.
std::uint32_t ARBCandidateFlags(int format, std::uint32_t flags);
// Whether that format replaces the chosen one.
bool IsUsableARBFormat(std::uint32_t candidateFlags);
// How a taken ARB format presents its frames.
Buffering OfARBFormat(std::uint32_t candidateFlags);

// Whether the space-separated extension list names the extension as a whole word. An empty
// name, or one with a space, is never supported.
bool IsExtensionInList(char const* extensions, char const* name);

}  // namespace TQ::WGLPixelFormat
