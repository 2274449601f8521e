// Real windows of the Windows shell on the test's display: an application object on the
// Windows base whose control factory holds a small skin (test controls with one grey look),
// the shell object for the profile and the main window, and helpers to pump messages.
//
// The main window class of these tests has a name of its own, so that the shell programs that
// other tests run beside them never find these windows as their first instance.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

#include "TQFramework/Application/ApplicationBaseWin.h"
#include "TQFramework/Application/OSWindowWin.h"
#include "TQFramework/Application/StartupTextsWin.h"
#include "TQFramework/Application/WinAppWin.h"
#include "TQFramework/Renderer/Font.h"
#include "tests/support/GdiplusEnvironmentWin.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestControl.h"

namespace TQTest {

// The skin's controls: each (name, attributes of its SubControl element besides Class and Name,
// class, look list: "grey" or "orange", the elements of its children).
struct SkinControl {
    char const* name;
    char const* attributes;
    char const* className = "Test.Screen";
    char const* lookList = "grey";
    std::string children = "";
};

class WindowTestApplication : public TQ::LApplicationBaseWin {
public:
    explicit WindowTestApplication(TQ::RCPtr<TQ::LControlFactory> const& factory)
        : LApplicationBaseWin(factory, TQ::RCPtr<TQ::LStringTable>(), TQ::StringT<>())
    {}

    TQ::StringT<> GetIniFileVersion() const override { return "1_0_0"; }
    TQ::StringT<> GetMainControlName() const override { return mainControlName; }
    void RunApplicationEventLoop() override {}
    TQ::TQResult ProcessSecondInstanceCommandLine(TQ::StringT<> const& commandLine) override
    {
        commandLines.push_back(commandLine.Narrow());
        return TQ::Result::OK;
    }
    bool PerformPeriodicOperations(bool idle) override
    {
        ++ticks;
        bool const pending = LApplicationBaseWin::PerformPeriodicOperations(idle);
        if (onTick)
            onTick(ticks);
        return pending;
    }

    TQ::StringT<> mainControlName = "fixed";
    std::vector<std::string> commandLines;
    int ticks = 0;
    // Runs at every tick, after the framework's own work.
    void (*onTick)(int tick) = nullptr;
};

class WindowFixture : public ::testing::Test {
protected:
    static constexpr wchar_t kMainClass[] = L"TQ_Window_Tests";

    void SetUp() override;
    void TearDown() override;

    // Loads the skin (each control with one look: a fill of its look list's colour).
    void LoadSkin(std::vector<SkinControl> const& controls);
    // The SubControl element of a control, for a parent's children.
    static std::string Element(SkinControl const& control);
    // The main window of the named control, made as the program makes it, with its root control.
    TQ::OSWindow* MakeMainWindow(char const* controlName,
                                 TQ::LRenderer::RendererType rendererType = TQ::LRenderer::GDIPlus);
    // Handles what the queue holds, without waiting.
    static void Pump();
    // Handles messages until the condition holds or about two seconds have passed.
    template <class Condition>
    static bool PumpUntil(Condition condition)
    {
        for (int tries = 0; tries < 200; ++tries) {
            Pump();
            if (condition())
                return true;
            Sleep(10);
        }
        return false;
    }

    TempFolder mFolder;
    TQ::CWinApp mShell;
    TQ::RCPtr<TQ::LControlFactory> mFactory;
    TQ::RCPtr<WindowTestApplication> mApp;
};

}  // namespace TQTest
