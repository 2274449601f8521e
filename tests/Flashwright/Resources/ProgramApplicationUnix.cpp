#include "tests/Flashwright/Resources/ProgramApplication.h"

#include <cstdlib>

#include "TQFramework/Application/ApplicationServicesUnix.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/ScopedEnvironmentUnix.h"

namespace TQTest::ProgramApplication {

namespace {

constexpr int kSimplifiedChinese = 2052;

class ProgramServices : public TQ::LApplicationServicesUnix {
public:
    ProgramServices(TQ::RCPtr<TQ::LControlFactory> const& factory, TQ::RCPtr<TQ::LRenderer> const& renderer)
        : LApplicationServicesUnix(factory, factory->GetFrameworkStringTable(), ""), mRenderer(renderer)
    {}
    TQ::StringT<> GetIniFileVersion() const override { return "1_0_0"; }
    TQ::StringT<> GetMainControlName() const override { return "mainControl"; }
    void RunApplicationEventLoop() override {}
    TQ::ConstRCPtr<TQ::LMeasurementRenderer> GetMeasurementRenderer() const override { return mRenderer; }

private:
    TQ::RCPtr<TQ::LRenderer> mRenderer;
};

}  // namespace

Rendering CreateRendering(TQ::SizeT<long> const& windowSize, std::string& why)
{
    Rendering rendering;
    if (!UseHeadlessGL()) {
        why = "no headless OpenGL on this machine";
        return rendering;
    }
    rendering.renderer = TQ::LRenderer::Create(TQ::LRenderer::OpenGL, TQ::RectT<long>(), nullptr);
    rendering.renderer->InitRenderContextInfo(TQ::RectT<long>(windowSize), nullptr, true, rendering.surface);
    return rendering;
}

TQ::RCPtr<TQ::LFrameworkApp> Create(TQ::RCPtr<TQ::LControlFactory> const& factory,
                                    TQ::RCPtr<TQ::LRenderer> const& renderer, int lcid)
{
    TQ::RCPtr<TQ::LFrameworkApp> const app(new ProgramServices(factory, renderer));
    // The system font opens GTK, whose accessibility bridge would look for a session bus the
    // tests do not have (and keep what it allocated for it).
    setenv("NO_AT_BRIDGE", "1", 0);
    // The program matches its interface font for the language of the locale, from which it
    // also takes its language id.
    ScopedEnvironment language;
    language.Set("LC_ALL", lcid == kSimplifiedChinese ? "zh_CN.UTF-8" : "en_US.UTF-8");
    return TQ::Result::Succeeded(app->SetSkin(0)) ? app : TQ::RCPtr<TQ::LFrameworkApp>();
}

void SavePicture(Rendering const& rendering, TQ::LRootWindow& window, std::string const& name)
{
    if (!std::getenv("TQ_TEST_PICTURES") || !rendering.surface)
        return;
    DrawScreen(rendering, window);
    TQ::SizeT<long> const size(window.GetSize());
    ReadBack(size.width, size.height).SavePNG(name);
    rendering.renderer->RenderFinish(rendering.surface);
}

}  // namespace TQTest::ProgramApplication
