// The WGL pixel-format choice as a table over descriptor flags, and the extension search.
#include <gtest/gtest.h>

#include "TQFramework/Renderer/OpenGL/WGLPixelFormat.h"

using namespace TQ::WGLPixelFormat;

TEST(WGLPixelFormat, TheDriverIsAskedOnlyWhenTheChosenFormatDoesNotDoubleBufferWithSwapCopy)
{
    // Each row gives the chosen format's flags, what OfChosenFormat must read from them, and
    // whether NeedsARBFormat then asks the driver for an ARB format.
    struct Case {
        std::uint32_t flags;
        bool doubleBuffered, swapCopies, asks;
    } const cases[] = {
        {0x425, true, true, false},   // double-buffered, swap copy: never probes
        {0x8425, true, false, true},  // composition makes the copy unreliable
        {0x25, true, false, true},    // no swap copy (what Mesa under wine offers)
        {0x424, false, true, true},   // single-buffered
        {0x24, false, false, true},
    };
    for (Case const& c : cases) {
        Buffering const buffering = OfChosenFormat(c.flags);
        EXPECT_EQ(c.doubleBuffered, buffering.doubleBuffered) << std::hex << c.flags;
        EXPECT_EQ(c.swapCopies, buffering.swapCopies) << std::hex << c.flags;
        // Only a format that is both double-buffered and swap-copying avoids the ARB query; every
        // other combination in the table asks.
        EXPECT_EQ(c.asks, NeedsARBFormat(buffering)) << std::hex << c.flags;
    }
}

TEST(WGLPixelFormat, AGenericARBFormatIsIgnoredExceptTheMisreportedFormatFourteen)
{
    // format is the ARB format index, flags is what the driver reports for it, and judged is what
    // ARBCandidateFlags hands on to IsUsableARBFormat.
    struct Case {
        int format;
        std::uint32_t flags, judged;
        bool usable;
    } const cases[] = {
        {14, 0x8465, 0x8425, true}, {13, 0x8465, 0x8465, false}, {14, 0x8425, 0x8425, true},
        {14, 0x465, 0x465, false},  {3, 0x425, 0x425, true},     {7, 0x65, 0x65, false},
    };
    for (Case const& c : cases) {
        // Only format 14 has its reported flags replaced: 0x8465 is judged as 0x8425 and accepted,
        // while format 13 with the same flags keeps them and is refused.
        EXPECT_EQ(c.judged, ARBCandidateFlags(c.format, c.flags)) << c.format << " " << std::hex << c.flags;
        EXPECT_EQ(c.usable, IsUsableARBFormat(ARBCandidateFlags(c.format, c.flags)))
            << c.format << " " << std::hex << c.flags;
    }
    // Unlike OfChosenFormat, which gives no swap copy for 0x8425, OfARBFormat counts that format
    // as swap-copying.
    Buffering const taken = OfARBFormat(0x8425);
    EXPECT_TRUE(taken.doubleBuffered);
    EXPECT_TRUE(taken.swapCopies) << "an ARB format's swap copy counts even with composition";
    EXPECT_FALSE(OfARBFormat(0x24).doubleBuffered);
}

TEST(WGLPixelFormat, ExtensionsMatchAsWholeWords)
{
    struct Case {
        char const* list;
        char const* name;
        bool supported;
    } const cases[] = {
        {"WGL_ARB_pixel_format", "WGL_ARB_pixel_format", true},
        {"WGL_ARB_pixel_format WGL_EXT_swap_control", "WGL_ARB_pixel_format", true},
        {"WGL_EXT_swap_control WGL_ARB_pixel_format", "WGL_ARB_pixel_format", true},
        {"WGL_ARB_pixel_format_float", "WGL_ARB_pixel_format", false},
        {"WGL_ARB_pixel_format_float WGL_ARB_pixel_format", "WGL_ARB_pixel_format", true},
        {"XWGL_ARB_pixel_format", "WGL_ARB_pixel_format", false},
        {"WGL_EXT_swap_control", "WGL_ARB_pixel_format", false},
        {"", "WGL_ARB_pixel_format", false},
        {"WGL_ARB_pixel_format", "", false},
        {"WGL_ARB_pixel_format WGL_EXT", "pixel_format WGL_EXT", false},
    };
    // A match needs the name as a whole space-separated entry: a prefix of a longer entry, an
    // entry with extra leading characters, an empty list or name, and a multi-word name spanning
    // entries all fail.
    for (Case const& c : cases)
        EXPECT_EQ(c.supported, IsExtensionInList(c.list, c.name)) << "'" << c.list << "' '" << c.name << "'";
}
