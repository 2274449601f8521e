/*
 * Tests the shell's message loop. IdleMessageFilter decides which messages restart idle
 * processing. CWinApp::Run is driven by a scripted subclass whose OnIdle posts batches of messages
 * and records, in order, each idle call and each message handled. The file also checks that Run
 * ends at once without a main window, and that profile values reach the registry only once a
 * vendor key is set.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TQFramework/Application/WinAppWin.h"

namespace TQ {
namespace {

MSG Message(UINT id, LONG x = 0, LONG y = 0)
{
    // Only the id and cursor position matter to the filter; the position tells a real mouse move
    // from a repeat.
    MSG message = {};
    message.message = id;
    message.pt = POINT{x, y};
    return message;
}

TEST(IdleMessageFilter, WhichMessagesRestartIdleProcessing)
{
    IdleMessageFilter filter;
    // A move restarts idle processing unless it is the same kind, at the same point, as the last
    // move. Messages in between leave that memory as it was, and WM_PAINT and WM_SYSTIMER never
    // restart.
    struct Case {
        MSG message;
        bool restarts;
    } const cases[] = {
        {Message(WM_TIMER), true},
        {Message(WM_USER), true},
        {Message(WM_KEYDOWN), true},
        {Message(WM_PAINT), false},
        {Message(WM_SYSTIMER), false},
        {Message(WM_MOUSEMOVE, 10, 20), true},
        {Message(WM_MOUSEMOVE, 10, 20), false},  // not moved
        {Message(WM_MOUSEMOVE, 11, 20), true},
        {Message(WM_NCMOUSEMOVE, 11, 20), true},  // another kind of move
        {Message(WM_NCMOUSEMOVE, 11, 20), false},
        {Message(WM_PAINT), false},
        {Message(WM_NCMOUSEMOVE, 11, 20), false},  // other messages between do not count
        {Message(WM_MOUSEMOVE, 11, 20), true},
        {Message(WM_KICKIDLE), true},
    };
    int index = 0;
    for (Case const& c : cases)
        EXPECT_EQ(filter.IsIdleMessage(c.message), c.restarts) << "case " << index++;
}

// Runs the loop over a script: while idle, OnIdle is called with 0, 1, 2 and says "no more
// work" at 2, then posts the next batch of messages to a message-only window. A batch that
// holds only idle-neutral messages comes with a one-shot timer, so that the loop has
// something to wait for. The trace shows idle calls as numbers and messages by letter.
class ScriptedApp : public CWinApp {
public:
    explicit ScriptedApp(std::vector<std::vector<UINT>> batches) : mBatches(std::move(batches))
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &Record;
        windowClass.hInstance = m_hInstance;
        windowClass.lpszClassName = L"ScriptedAppWindow";
        RegisterClassW(&windowClass);
        m_pMainWnd = CreateWindowExW(0, L"ScriptedAppWindow", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     m_hInstance, nullptr);
        SetWindowLongPtrW(m_pMainWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ScriptedApp() override { DestroyWindow(m_pMainWnd); }

    BOOL OnIdle(LONG count) override
    {
        trace += std::to_string(count);
        // Counts 0 and 1 ask for more idle calls. At 2 the loop is told to wait, after the next
        // batch is posted.
        if (count < 2)
            return TRUE;
        if (mNext == mBatches.size()) {
            // Quitting once every batch is used ends Run, which then returns ExitInstance's 7.
            PostQuitMessage(0);
            return FALSE;
        }
        bool allNeutral = true;
        for (UINT id : mBatches[mNext]) {
            PostMessageW(m_pMainWnd, id, 0, 0);
            allNeutral = allNeutral && (id == WM_PAINT || id == WM_SYSTIMER);
        }
        // A batch of only WM_PAINT or WM_SYSTIMER would not restart idle calls, so a 20 ms timer
        // gives the loop a message that does.
        if (allNeutral)
            SetTimer(m_pMainWnd, 1, 20, nullptr);
        ++mNext;
        return FALSE;
    }
    int ExitInstance() override { return 7; }

    std::string trace;

private:
    static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* const app = reinterpret_cast<ScriptedApp*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        char letter = 0;
        switch (message) {
        case WM_USER: letter = 'U'; break;
        case WM_PAINT: letter = 'P'; break;
        case WM_SYSTIMER: letter = 'S'; break;
        case WM_TIMER:
            letter = 'T';
            // Killing timer 1 on its first tick makes it one-shot.
            KillTimer(window, 1);
            break;
        }
        // Before the constructor stores the app pointer, messages go to DefWindowProcW.
        if (app && letter) {
            app->trace += letter;
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    std::vector<std::vector<UINT>> mBatches;
    std::size_t mNext = 0;
};

TEST(WinApp, IdleCallsRestartAfterEveryMessageButTheIdleNeutralOnes)
{
    ScriptedApp app({{WM_USER}, {WM_PAINT}, {WM_SYSTIMER}, {WM_USER, WM_PAINT}, {WM_PAINT, WM_USER}});
    EXPECT_EQ(app.Run(), 7);
    // Each batch follows a 012. U restarts idle calls. P alone needs the timer's T, and S does
    // too. UP and PU restart through their U. The final 012 posts quit.
    EXPECT_EQ(app.trace, "012U012PT012ST012UP012PU012");
}

TEST(WinApp, WithoutAMainWindowTheLoopEndsAtOnce)
{
    struct NoWindow : CWinApp {
        BOOL OnIdle(LONG) override
        {
            ++idleCalls;
            return FALSE;
        }
        int ExitInstance() override { return 1; }
        int idleCalls = 0;
    } app;
    // With no main window, Run returns ExitInstance's value without a single idle call.
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(app.idleCalls, 0);
}

TEST(WinApp, ProfileValuesUnderTheVendorAndProgram)
{
    CWinApp app;
    EXPECT_EQ(CWinApp::GetApp(), &app);
    EXPECT_EQ(app.GetProfileName(), L"TQWinShellTests");
    std::vector<BYTE> value;
    BYTE const placement[44] = {44, 0, 0, 0, 1, 2, 3};
    EXPECT_FALSE(app.WriteProfileBinary(L"Ravik_Flashwright", L"WP", placement, sizeof placement));  // no key yet

    // From here on, profile calls go under this vendor key.
    app.SetRegistryKey(L"Telso Shell Test");
    EXPECT_FALSE(app.GetProfileBinary(L"Ravik_Flashwright", L"WP", value));
    ASSERT_TRUE(app.WriteProfileBinary(L"Ravik_Flashwright", L"WP", placement, sizeof placement));
    ASSERT_TRUE(app.GetProfileBinary(L"Ravik_Flashwright", L"WP", value));
    EXPECT_EQ(value, std::vector<BYTE>(placement, placement + 44));

    // Values are stored under HKEY_CURRENT_USER\Software, then the vendor key, the profile name
    // and the section.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Telso Shell Test\\TQWinShellTests\\Ravik_Flashwright", 0,
                            KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // Removes the vendor key and everything below it, so the next run starts with no value.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Telso Shell Test");
}

}  // namespace
}  // namespace TQ
