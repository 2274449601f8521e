// A program on the Windows shell whose application object records what the shell asks of it
// in the file that TQ_SHELL_PROBE_REPORT names, one line per step. Switches choose its course:
//   -PROBE_QUIET         start-up ends quietly (0x8000A020)
//   -PROBE_FAIL_STARTUP  start-up fails (0x80004005)
//   -PROBE_NO_WINDOW     the main window cannot be made
//   -PROBE_STAY          runs until its main window is closed from outside
// Otherwise it closes its main window at its third tick. The main window is the shell's own,
// made from the embedded skin's "mainControl".
#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>

#include "TQFramework/Application/MFCFrameworkAppWin.h"
#include "TQFramework/ControlBase/ControlFactory.h"

namespace {

bool HasSwitch(wchar_t const* name)
{
    return std::wstring(GetCommandLineW()).find(name) != std::wstring::npos;
}

void Report(std::string const& line)
{
    char const* const path = std::getenv("TQ_SHELL_PROBE_REPORT");
    if (!path)
        return;
    if (FILE* const file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

// The skin's main control: a plain control.
class ProbeControl : public TQ::LControl {
public:
    using LControl::LControl;
};

class ProbeApp : public TQ::LApplicationBase<ProbeApp> {
public:
    static TQ::RCPtr<ProbeApp> Create(TQ::RCPtr<TQ::LControlFactory> const& factory,
                                      TQ::RCPtr<TQ::LStringTable> const& strings, TQ::StringT<> const& commandLine)
    {
        Report(std::string("created, framework strings ") + (!!strings ? "held" : "missing"));
        return TQ::RCPtr<ProbeApp>(new ProbeApp(factory, strings, commandLine));
    }
    ~ProbeApp() override { Report("released"); }

    TQ::StringT<> GetIniFileVersion() const override { return "1_0_0"; }
    TQ::StringT<> GetMainControlName() const override { return "mainControl"; }

    TQ::TQResult RunApplicationStartup()
    {
        Report("startup");
        GetControlFactory()->RegisterControlClass("Flashwright.MainControl", &TQ::LControl::Create<ProbeControl>);
        if (HasSwitch(L"-PROBE_QUIET"))
            return TQ::Result::QuietExitA020;
        return HasSwitch(L"-PROBE_FAIL_STARTUP") ? TQ::Result::Fail : TQ::Result::OK;
    }
    int GetRendererType() const override { return TQ::LRenderer::GDIPlus; }
    TQ::TQResult CreateMainWindow(TQ::LRenderer::RendererType rendererType)
    {
        Report("main window for renderer " + std::to_string(rendererType));
        if (HasSwitch(L"-PROBE_NO_WINDOW"))
            return TQ::Result::Fail;
        return LApplicationBase::CreateMainWindow(rendererType);
    }
    void RunApplication()
    {
        Report("event loop");
        RunApplicationEventLoop();
    }
    TQ::TQResult RunApplicationTerminate()
    {
        Report("terminate");
        return 0;
    }
    bool PerformPeriodicOperations(bool idleStart)
    {
        Report(std::string("tick ") + (idleStart ? "idle" : "further"));
        if (++mTicks == 3 && !HasSwitch(L"-PROBE_STAY"))
            PostMessageW(sMFCFrameworkApp.m_pMainWnd, WM_CLOSE, 0, 0);
        return true;
    }
    TQ::TQResult ProcessSecondInstanceCommandLine(TQ::StringT<> const& commandLine) override
    {
        Report("second instance " + commandLine.Narrow());
        return TQ::Result::OK;
    }

private:
    using LApplicationBase::LApplicationBase;

    int mTicks = 0;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show)
{
    int const status = TQ::_tWinMainImpl<ProbeApp>(instance, previous, commandLine, show, static_cast<LCID>(-1));
    Report("status " + std::to_string(status));
    return status;
}
