// OpenGL for tests without an X server: the process's contexts come from EGL's surfaceless
// platform, and what was drawn is read back from the bound framebuffer. Linux only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/OpenGL/GLRenderContextInfo.h"

namespace TQTest {

// Installs the headless provider once per process; false when this machine has no EGL
// surfaceless display (or another provider is already in use). llvmpipe draws on the calling
// thread only, which keeps the thread sanitizer's view of the process simple.
bool UseHeadlessGL();

// An offscreen context of the size, made current; null without headless GL.
TQ::RCPtr<TQ::LGLRenderContextInfo> MakeOffscreenContext(long width, long height, TQ::GLNativeHandle share = nullptr);

// The GL renderer's drawing state, set up by hand for code that draws beside it: one unit per
// pixel of a width x height viewport with y running down, blending, fully transparent fragments
// discarded, and textures tinting the current colour (white).
void UsePixelDrawingState(long width, long height);

struct RGBA {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(RGBA const& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
    bool operator!=(RGBA const& other) const { return !(*this == other); }
};
std::ostream& operator<<(std::ostream& out, RGBA const& pixel);

// Pixels read back from the current framebuffer, rows from the top as the renderer's y runs.
class ReadBack {
public:
    // The rectangle (0, 0, width, height) of the bound framebuffer (glReadPixels).
    ReadBack(long width, long height);

    RGBA At(long x, long y) const;
    long Width() const { return mWidth; }
    long Height() const { return mHeight; }
    // Pixels equal to the colour inside (left, top, right, bottom), edges exclusive right/bottom.
    long Count(RGBA const& color, long left, long top, long right, long bottom) const;
    // Writes the pixels as a PNG into the folder named by TQ_TEST_PICTURES, for a look at what
    // was drawn, and returns its path; nothing (and an empty path) when it is not set.
    std::string SavePNG(std::string const& name) const;

private:
    long mWidth;
    long mHeight;
    std::vector<std::uint8_t> mRows;
};

}  // namespace TQTest
