/*
 * Draws the whole root window onto the rendering's surface: it starts a frame, clears the window's
 * area to opaque black, then asks the window to draw over a region covering that area.
 */
#include "tests/Flashwright/Resources/ProgramApplication.h"

#include "TQFramework/Renderer/RgnLight.h"

namespace TQTest::ProgramApplication {

void DrawScreen(Rendering const& rendering, TQ::LRootWindow& window)
{
    TQ::RectT<long> const area(TQ::PointT<long>(), TQ::SizeT<long>(window.GetSize()));
    rendering.renderer->RenderStart(rendering.surface);
    rendering.renderer->FillRect(area, TQ::ColorF(0, 0, 0, 1), false);
    TQ::CRgnLight everything;
    everything.AddRect(area);
    window.Draw(everything);
}

}  // namespace TQTest::ProgramApplication
