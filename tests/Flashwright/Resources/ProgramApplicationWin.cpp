// The Windows base comes first: <windows.h> renames MessageBox, and the framework's
// declarations must see the same name as the base's.
#include "TQFramework/Application/ApplicationBaseWin.h"
#include "tests/Flashwright/Resources/ProgramApplication.h"

#include <cstdlib>

#include "TQFramework/Renderer/GDIPlus/GDIRenderContextInfo.h"
#include "tests/support/GdiplusEnvironmentWin.h"

namespace TQTest::ProgramApplication {

namespace {

// A Windows application base with a fixed settings version and main control name and no event
// loop. It measures text through the renderer it is given.
class ProgramBase : public TQ::LApplicationBaseWin {
public:
    ProgramBase(TQ::RCPtr<TQ::LControlFactory> const& factory, TQ::RCPtr<TQ::LRenderer> const& renderer)
        : LApplicationBaseWin(factory, factory->GetFrameworkStringTable(), TQ::StringT<>()), mRenderer(renderer)
    {}
    TQ::StringT<> GetIniFileVersion() const override { return "1_0_0"; }
    TQ::StringT<> GetMainControlName() const override { return "mainControl"; }
    // Returns 0 for every settings file, so no settings file is opened.
    int GetIniFileHandle(TQ::IniFileID) const override { return 0; }
    void RunApplicationEventLoop() override {}
    TQ::ConstRCPtr<TQ::LMeasurementRenderer> GetMeasurementRenderer() const override { return mRenderer; }

private:
    TQ::RCPtr<TQ::LRenderer> mRenderer;
};

}  // namespace

// The reason argument is never set; a GDI+ rendering is always attempted.
Rendering CreateRendering(TQ::SizeT<long> const& windowSize, std::string&)
{
    Rendering rendering;
    rendering.renderer = TQ::LRenderer::Create(TQ::LRenderer::GDIPlus, TQ::RectT<long>(), nullptr);
    rendering.renderer->InitRenderContextInfo(TQ::RectT<long>(windowSize), nullptr, true, rendering.surface);
    return rendering;
}

// The language id is ignored here; no locale is set before the skin is applied.
TQ::RCPtr<TQ::LFrameworkApp> Create(TQ::RCPtr<TQ::LControlFactory> const& factory,
                                    TQ::RCPtr<TQ::LRenderer> const& renderer, int)
{
    TQ::RCPtr<TQ::LFrameworkApp> const app(new ProgramBase(factory, renderer));
    // Returns null when applying the first skin fails.
    return TQ::Result::Succeeded(app->SetSkin(0)) ? app : TQ::RCPtr<TQ::LFrameworkApp>();
}

void SavePicture(Rendering const& rendering, TQ::LRootWindow& window, std::string const& name)
{
    char const* const folder = std::getenv("TQ_TEST_PNG_DIR");
    // The downcast is null for an empty rendering or a non-GDI surface, and then nothing is saved.
    auto const context = TQ::RCPtr<TQ::LGDIRenderContextInfo>::Downcast(rendering.surface);
    if (!folder || !context)
        return;
    DrawScreen(rendering, window);
    // Here the frame is finished before the back surface's bitmap is saved.
    rendering.renderer->RenderFinish(rendering.surface);
    CLSID const pngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    // The folder is used as given and joined to the name with a backslash.
    std::string const path = std::string(folder) + "\\" + name + ".png";
    // Each byte becomes one wide character, which keeps ASCII paths unchanged.
    std::wstring const widePath(path.begin(), path.end());
    // Writes the back surface's bitmap to the path with the encoder above.
    Gdiplus::DllExports::GdipSaveImageToFile(context->GetBackSurface()->GetBitmap(), widePath.c_str(), &pngEncoder,
                                             nullptr);
}

}  // namespace TQTest::ProgramApplication
