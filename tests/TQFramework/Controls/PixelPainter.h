// A control tree painted by its root window through the build's real renderer into an
// offscreen surface and read back: the OpenGL renderer on a headless EGL context (Linux), the
// GDI+ renderer (Windows).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TQFramework/ControlBase/RootWindow.h"
#include "tests/support/FakeWindowServices.h"

namespace TQTest {

class PixelPainter {
public:
    // A window of that size drawing through the renderer; Available() is false where the
    // renderer cannot be made on this machine.
    PixelPainter(long width, long height);
    ~PixelPainter();
    PixelPainter(PixelPainter const&) = delete;
    PixelPainter& operator=(PixelPainter const&) = delete;

    bool Available() const;
    TQ::RCPtr<TQ::LRootWindow> const& GetRootWindow() const { return mHost->GetRootWindow(); }

    // Paints the whole window; the pixels stay readable until the next paint. A PNG of them is
    // written under `pictureName` where the build keeps test pictures.
    void Paint(std::string const& pictureName);
    // The pixel as 0xRRGGBB.
    std::uint32_t Pixel(long x, long y) const;

private:
    struct Surface;
    std::unique_ptr<Surface> mSurface;
    std::unique_ptr<FakeWindowServices> mHost;
};

}  // namespace TQTest
