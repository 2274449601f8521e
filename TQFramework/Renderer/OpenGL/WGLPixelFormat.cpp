/*
 * Decides from pixel format flags whether the chosen format is kept or an ARB candidate replaces
 * it, and finds extension names in the driver's list.
 */
#include "TQFramework/Renderer/OpenGL/WGLPixelFormat.h"

#include <cstring>

namespace TQ::WGLPixelFormat {

namespace {
constexpr int kMisreportedFormat = 14;
constexpr std::uint32_t kMisreportedFlags = 0x8465;
}  // namespace

Buffering OfChosenFormat(std::uint32_t flags)
{
    // Composition support cancels copying on swap. Flags 0x8405 give swapCopies false, so
    // NeedsARBFormat asks for another format.
    return Buffering{(flags & kDoubleBuffer) != 0, (flags & kSwapCopy) != 0 && (flags & kSupportComposition) == 0};
}

bool NeedsARBFormat(Buffering const& chosen)
{
    return !(chosen.doubleBuffered && chosen.swapCopies);
}

std::uint32_t ARBCandidateFlags(int format, std::uint32_t flags)
{
    if (format == kMisreportedFormat && flags == kMisreportedFlags)
        return flags & ~kGenericFormat;
    return flags;
}

bool IsUsableARBFormat(std::uint32_t candidateFlags)
{
    return (candidateFlags & kGenericFormat) == 0;
}

Buffering OfARBFormat(std::uint32_t candidateFlags)
{
    return Buffering{(candidateFlags & kDoubleBuffer) != 0, (candidateFlags & kSwapCopy) != 0};
}

bool IsExtensionInList(char const* extensions, char const* name)
{
    if (!extensions || !name || *name == '\0' || std::strchr(name, ' '))
        return false;
    std::size_t const length = std::strlen(name);
    // Each new search starts past the last match, so "GL_ab" is still found in "GL_ab_x GL_ab".
    for (char const* found = std::strstr(extensions, name); found; found = std::strstr(found + length, name)) {
        // found[-1] is read only when the match is not at the start.
        bool const starts = found == extensions || found[-1] == ' ';
        bool const ends = found[length] == ' ' || found[length] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}

}  // namespace TQ::WGLPixelFormat
