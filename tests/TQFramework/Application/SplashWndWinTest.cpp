// windows.h comes before the other Windows headers.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <commctrl.h>
// clang-format on

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "TQFramework/Application/SplashWndWin.h"
#include "tests/TQFramework/Utilities/Graphics/TestPNG.h"
#include "tests/support/GdiplusEnvironmentWin.h"
#include "tests/support/TempFolder.h"

namespace TQ {
namespace {

// Two distinct colours that PaintsTheImage reads back off the screen to tell the left half from
// the right.
constexpr COLORREF kLeftColour = RGB(200, 30, 40);
constexpr COLORREF kRightColour = RGB(20, 90, 220);

// A test image: left half one colour, right half another, a white frame.
std::vector<std::uint8_t> SplashPixels(std::uint32_t width, std::uint32_t height)
{
    // Rows go top to bottom, with four bytes per pixel, fully opaque. For a width of 400, columns
    // 0-2 and 397-399 are frame, 3-199 take kLeftColour and 200-396 take kRightColour.
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            bool const frame = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
            COLORREF const colour = frame ? RGB(255, 255, 255) : x < width / 2 ? kLeftColour : kRightColour;
            rgba.insert(rgba.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour), 255});
        }
    }
    return rgba;
}

class SplashWndTest : public ::testing::Test {
protected:
    ConstRCPtr<LBitmap> Image(std::uint32_t width, std::uint32_t height)
    {
        // Each size gets its own file in the temp folder, so two images in one test never
        // overwrite each other.
        std::string const name = "splash" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        return LBitmap::Create(
            mFolder.Write(name, TestPNG::FromRGBA(width, height, SplashPixels(width, height)).Encode()));
    }

    // The splash window of the image, shown.
    HWND Shown(CSplashWnd& splash, std::uint32_t width, std::uint32_t height)
    {
        // The image has to be set before Show, since Show without an image makes no window.
        splash.SetImage(Image(width, height));
        splash.Show();
        return splash.GetWindowHandle();
    }

    // The progress bar is a child of the splash, found by its common-controls class.
    static HWND Bar(HWND splash) { return FindWindowExW(splash, nullptr, PROGRESS_CLASSW, nullptr); }

    static BOOL CALLBACK CountOwnSplashWindow(HWND window, LPARAM found)
    {
        // Sixteen characters hold SplashWnd and its terminator; a longer class name is cut short
        // and never equals it.
        wchar_t className[16] = {};
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId() && GetClassNameW(window, className, 16) &&
            std::wstring(className) == L"SplashWnd")
            ++*reinterpret_cast<int*>(found);
        // TRUE continues the enumeration over every top-level window.
        return TRUE;
    }

    // The splash windows of this process; other test programs running beside this one may
    // show theirs on the same desktop.
    static int OwnSplashWindows()
    {
        int count = 0;
        EnumWindows(CountOwnSplashWindow, reinterpret_cast<LPARAM>(&count));
        return count;
    }
    static int Position(HWND bar) { return static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)); }

    // Waits until the bar exists and the condition holds for it.
    template <class Condition>
    static bool WaitForBar(HWND splash, Condition condition)
    {
        // The splash works on a thread of its own, so the bar is polled every 5 ms, for up to 5
        // seconds.
        for (int waited = 0; waited < 5000; waited += 5) {
            HWND const bar = Bar(splash);
            if (bar && condition(bar))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Waits until the bar exists and shows the position.
    static bool WaitForPosition(HWND splash, int position)
    {
        return WaitForBar(splash, [position](HWND bar) { return Position(bar) == position; });
    }

    TempFolder mFolder;
};

TEST_F(SplashWndTest, CentredInTheWorkAreaWithTheBarAlongTheBottom)
{
    CSplashWnd splash;
    HWND const window = Shown(splash, 400, 300);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    // The splash appears without taking the foreground.
    EXPECT_NE(GetForegroundWindow(), window);

    RECT work = {}, rect = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(window, &rect);
    // Centred in the work area: for a work area 0 to 1920 wide, left is (0 + 1920 - 400) / 2 =
    // 760.
    EXPECT_EQ(rect.left, (work.left + work.right - 400) / 2);
    EXPECT_EQ(rect.top, (work.top + work.bottom - 300) / 2);
    EXPECT_EQ(rect.right - rect.left, 400);
    EXPECT_EQ(rect.bottom - rect.top, 300);
    EXPECT_EQ(Bar(window), nullptr);  // until progress is given

    splash.SetProgress(40);
    // The bar exists only once progress is given, and it appears on the splash's thread, hence the
    // wait.
    ASSERT_TRUE(WaitForPosition(window, 40));
    RECT bar = {};
    GetWindowRect(Bar(window), &bar);
    // Converts the bar's screen rectangle into the splash's coordinates.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bar), 2);
    // The bar sits 4 pixels in from the sides and the bottom: 4 + 392 + 4 = 400 wide, and 280 + 16
    // + 4 = 300 high.
    EXPECT_EQ(bar.left, 4);
    EXPECT_EQ(bar.top, 280);
    EXPECT_EQ(bar.right - bar.left, 392);
    EXPECT_EQ(bar.bottom - bar.top, 16);
}

TEST_F(SplashWndTest, PaintsTheImage)
{
    CSplashWnd splash;
    HWND const window = Shown(splash, 400, 300);
    ASSERT_NE(window, nullptr);
    RECT rect = {};
    GetWindowRect(window, &rect);
    HDC const screen = GetDC(nullptr);
    COLORREF left = 0, right = 0;
    // Painting is asynchronous, so the screen is sampled every 20 ms for up to 3 seconds. x = 100
    // lies in the left half and x = 300 in the right, both inside the 3-pixel frame.
    for (int waited = 0; waited < 3000 && (left != kLeftColour || right != kRightColour); waited += 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        left = GetPixel(screen, rect.left + 100, rect.top + 100);
        right = GetPixel(screen, rect.left + 300, rect.top + 100);
    }
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(left, kLeftColour);
    EXPECT_EQ(right, kRightColour);
}

TEST_F(SplashWndTest, AutomaticProgressStepsByThreeUpTo96)
{
    // The argument sets the step period; the later wait counts 60 ms as a dozen periods, that is,
    // 5 ms each.
    CSplashWnd splash(5);
    HWND const window = Shown(splash, 200, 100);
    ASSERT_NE(window, nullptr);
    splash.SetAutoProgress(0, 100, 8);
    // The bar may have stepped already when this thread first sees it.
    ASSERT_TRUE(WaitForBar(window, [](HWND) { return true; }));
    // From 0 to 100 with 8, the bar steps by 3.
    EXPECT_EQ(SendMessageW(Bar(window), PBM_GETSTEP, 0, 0), 3);
    bool onlySteps = true;
    // Polls every 2 ms until the bar reaches 96, checking that every position seen is a multiple
    // of 3.
    for (int waited = 0; waited < 5000 && Position(Bar(window)) != 96; waited += 2) {
        onlySteps = onlySteps && Position(Bar(window)) % 3 == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(onlySteps);
    EXPECT_EQ(Position(Bar(window)), 96);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a dozen step periods
    // The bar stays at 96 and never goes on to 100.
    EXPECT_EQ(Position(Bar(window)), 96);
}

TEST_F(SplashWndTest, SetProgressEndsTheAutomaticProgress)
{
    // A 20 ms period, so 8 steps take 160 ms.
    CSplashWnd splash(20);
    HWND const window = Shown(splash, 200, 100);
    ASSERT_NE(window, nullptr);
    splash.SetAutoProgress(10, 50, 2);  // 8 steps of 5
    // Seen while it steps, at whichever step this thread catches.
    int stepping = 0;
    ASSERT_TRUE(WaitForBar(window, [&stepping](HWND bar) {
        stepping = Position(bar);
        return stepping > 10 && stepping < 50;
    }));
    // Any position caught is 10 plus a whole number of steps of 5.
    EXPECT_EQ((stepping - 10) % 5, 0);
    splash.SetProgress(100);
    ASSERT_TRUE(WaitForPosition(window, 100));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // past every remaining step
    // SetProgress stopped the stepping, so no late step overwrote 100.
    EXPECT_EQ(Position(Bar(window)), 100);
}

TEST_F(SplashWndTest, SecondShowAndImageChangeNothing)
{
    CSplashWnd splash;
    splash.SetImage(Image(200, 100));
    HWND const window = Shown(splash, 300, 250);  // its image comes second and is ignored
    ASSERT_NE(window, nullptr);
    splash.Show();
    EXPECT_EQ(splash.GetWindowHandle(), window);
    EXPECT_EQ(OwnSplashWindows(), 1);  // no second window
    RECT rect = {};
    GetWindowRect(window, &rect);
    // 200 by 100 is the size of the first image.
    EXPECT_EQ(rect.right - rect.left, 200);
    EXPECT_EQ(rect.bottom - rect.top, 100);
}

TEST_F(SplashWndTest, WithoutAnImageNoWindowAndNoLongWait)
{
    auto const start = std::chrono::steady_clock::now();
    CSplashWnd splash;
    splash.Show();
    // Without an image, Show returns with no window, and the 4-second limit checks that it did not
    // wait for one.
    EXPECT_EQ(splash.GetWindowHandle(), nullptr);
    splash.SetProgress(50);  // goes nowhere
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST_F(SplashWndTest, DestroyingTheObjectEndsTheThreadAndTheWindow)
{
    HWND window = nullptr;
    {
        CSplashWnd splash;
        splash.SetImage(Image(200, 100));
        splash.Show();
        window = splash.GetWindowHandle();
        ASSERT_NE(window, nullptr);
        // The scope ends while automatic progress still runs, so the destructor has to stop it,
        // end the thread and destroy the window.
        splash.SetAutoProgress(0, 100, 8);
    }
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace TQ
