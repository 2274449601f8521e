/*
 * Implements the Windows side of the screen helpers with Win32 window enumeration, synthetic input
 * and messages, and GDI+ for images. Screenshots copy the screen into a top-down 32-bit DIB
 * section and save it as PNG. Comparisons load both PNGs, lock their pixels as BGRA through
 * LockedPixels, and count pixels where a colour channel strays past the tolerance, painting those
 * red in a copy. The GDI+ calls require GDI+ to have been started by the caller. Each Await helper
 * polls every 50 ms through AwaitCondition.
 */
#include "tests/e2e/ScreenWin.h"

// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <thread>

namespace e2e {

namespace {

// How far a channel may stray before the pixel counts as different: anti-aliased text and
// gradients come out a little differently from one run of the renderer to the next.
constexpr int kChannelTolerance = 31;  // 12 % of full scale

// Carries the wanted process id into the enumeration callback and collects its matches in the
// order EnumWindows visits them.
struct WindowSearch {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectVisibleWindow(HWND window, LPARAM parameter)
{
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window))
        search.windows.push_back(window);
    // Returning TRUE lets EnumWindows go on through every top-level window.
    return TRUE;
}

bool PngEncoder(CLSID& encoder)
{
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0)
        return false;
    // GDI+ fills a single block of `size` bytes, with the codec array at its front and the strings
    // it points to behind it, so the block must outlive the lookup.
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
    auto* const codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.get());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i)
        if (std::wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            encoder = codecs[i].Clsid;
            return true;
        }
    return false;
}

bool SavePng(Gdiplus::Bitmap& bitmap, std::filesystem::path const& file)
{
    CLSID encoder{};
    return PngEncoder(encoder) && bitmap.Save(file.wstring().c_str(), &encoder, nullptr) == Gdiplus::Ok;
}

// A bitmap's pixels as 32-bit BGRA, locked while this lives.
class LockedPixels {
public:
    LockedPixels(Gdiplus::Bitmap& bitmap, Gdiplus::ImageLockMode mode) : mBitmap(bitmap)
    {
        Gdiplus::Rect const all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
        // Locking as PixelFormat32bppARGB gives four bytes per pixel in memory order B, G, R, A,
        // whatever the file's own format.
        mLocked = bitmap.LockBits(&all, mode, PixelFormat32bppARGB, &mData) == Gdiplus::Ok;
    }
    // Unlocking on destruction also writes back pixels changed through a write lock.
    ~LockedPixels()
    {
        if (mLocked)
            mBitmap.UnlockBits(&mData);
    }
    // Not copyable, so each lock is released exactly once.
    LockedPixels(LockedPixels const&) = delete;
    LockedPixels& operator=(LockedPixels const&) = delete;

    bool Locked() const { return mLocked; }
    std::uint8_t* Pixel(UINT x, UINT y) const
    {
        // Rows lie Stride bytes apart, which may exceed width times 4, so the offset is y times
        // Stride plus 4x.
        return static_cast<std::uint8_t*>(mData.Scan0) + static_cast<std::ptrdiff_t>(y) * mData.Stride + x * 4;
    }

private:
    // The bitmap must outlive this lock.
    Gdiplus::Bitmap& mBitmap;
    Gdiplus::BitmapData mData{};
    bool mLocked = false;
};

// The first visible edit field among the window's descendants.
BOOL CALLBACK FindVisibleEdit(HWND window, LPARAM parameter)
{
    wchar_t className[16] = {};
    // Class names longer than the buffer are truncated and cannot equal "Edit"; the comparison
    // ignores case.
    GetClassNameW(window, className, 16);
    if (_wcsicmp(className, L"Edit") != 0 || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(parameter) = window;
    // Returning FALSE stops EnumChildWindows at the first match.
    return FALSE;
}

// Waits, up to `limit`, until `done` holds; whether it did.
template <class Condition>
bool AwaitCondition(Condition const& done, std::chrono::milliseconds limit)
{
    for (auto end = std::chrono::steady_clock::now() + limit;; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        // The condition is checked before the deadline, so it runs at least once even with a zero
        // limit.
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
    }
}

bool Differs(std::uint8_t const* a, std::uint8_t const* b)
{
    // Only channels 0 to 2 (blue, green, red) are compared, so alpha is ignored; 100 against 140
    // differs by 40 and counts, while 100 against 131 differs by 31 and does not.
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(int(a[channel]) - int(b[channel])) > kChannelTolerance)
            return true;
    return false;
}

}  // namespace

std::vector<HWND> VisibleWindows(DWORD processId)
{
    WindowSearch search{processId, {}};
    EnumWindows(CollectVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

std::optional<ProgramWindow> FindProgramWindow(DWORD processId, int width, int height)
{
    for (HWND const window : VisibleWindows(processId)) {
        RECT client{};
        POINT origin{0, 0};
        // GetClientRect gives left and top as 0, so right and bottom are the client size;
        // ClientToScreen maps the client origin onto the screen.
        if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin))
            continue;
        // The first window that is large enough wins, and the rectangle keeps its actual size: an
        // 820x640 client asked for as 800x600 yields 820x640.
        if (client.right >= width && client.bottom >= height)
            return ProgramWindow{window, {origin.x, origin.y, client.right, client.bottom}};
    }
    return std::nullopt;
}

bool IsAbove(HWND window, HWND other)
{
    // Walks the top-level windows from the top of the z-order; whichever of the two comes first is
    // above, and false is returned when neither is found.
    for (HWND next = GetTopWindow(nullptr); next; next = GetWindow(next, GW_HWNDNEXT)) {
        if (next == window)
            return true;
        if (next == other)
            return false;
    }
    return false;
}

// Posted, so this returns before the window has handled the request.
void RequestClose(HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

void ClickAt(Rect const& area, int x, int y)
{
    // The clicks carry no move flag, so they happen where the cursor was just placed, at the
    // area-relative point.
    SetCursorPos(area.x + x, area.y + y);
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

HWND AwaitWindowTitled(char const* title, std::chrono::milliseconds limit)
{
    HWND window = nullptr;
    // With a null class name, FindWindowA matches the title exactly.
    AwaitCondition([&] { return (window = FindWindowA(nullptr, title)) != nullptr && IsWindowVisible(window); }, limit);
    // Visibility is checked again because, after a timeout, the last window found may exist
    // without being shown.
    return window && IsWindowVisible(window) ? window : nullptr;
}

bool AwaitWindowGone(HWND window, std::chrono::milliseconds limit)
{
    return AwaitCondition([window] { return !IsWindow(window); }, limit);
}

bool AwaitOnlyVisibleWindow(DWORD processId, HWND window, std::chrono::milliseconds limit)
{
    // Succeeds only when the list is exactly this one window, so any other visible window, such as
    // an open menu, keeps it waiting.
    return AwaitCondition([&] { return VisibleWindows(processId) == std::vector<HWND>{window}; }, limit);
}

bool ChooseInOpenDialog(HWND dialog, std::filesystem::path const& path)
{
    HWND field = nullptr;
    // Finds the first visible Edit control among the dialog's descendants.
    EnumChildWindows(dialog, FindVisibleEdit, reinterpret_cast<LPARAM>(&field));
    if (!field)
        return false;
    DWORD_PTR result = 0;
    std::wstring const text = path.wstring();
    // The send waits for the text to be set before Open is pressed, but gives up after 5000 ms or
    // when the dialog hangs.
    if (!SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000, &result))
        return false;
    // Posted: the dialog ends in handling it.
    return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK))) !=
           FALSE;
}

bool Screenshot(Rect const& area, std::filesystem::path const& file)
{
    HDC const screen = GetDC(nullptr);
    HDC const memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.width;
    // A negative height makes the DIB top-down, so rows come out in screen order.
    info.bmiHeader.biHeight = -area.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP const section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool saved = false;
    if (section) {
        HGDIOBJ const previous = SelectObject(memory, section);
        if (BitBlt(memory, 0, 0, area.width, area.height, screen, area.x, area.y, SRCCOPY)) {
            // Makes sure GDI has finished writing into the bits before GDI+ reads them directly.
            GdiFlush();
            // The bitmap wraps the section's bits without copying them, with a stride of width
            // times 4; the RGB format ignores the unused fourth byte.
            Gdiplus::Bitmap bitmap(area.width, area.height, area.width * 4, PixelFormat32bppRGB, static_cast<BYTE*>(bits));
            saved = SavePng(bitmap, file);
        }
        // The previous object is selected back in first, because a bitmap still selected into a DC
        // cannot be deleted.
        SelectObject(memory, previous);
        DeleteObject(section);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved;
}

std::vector<Colour> PixelRow(std::filesystem::path const& file, int y)
{
    Gdiplus::Bitmap bitmap(file.wstring().c_str());
    std::vector<Colour> row;
    if (bitmap.GetLastStatus() != Gdiplus::Ok || y < 0 || static_cast<UINT>(y) >= bitmap.GetHeight())
        return row;
    LockedPixels const pixels(bitmap, Gdiplus::ImageLockModeRead);
    if (!pixels.Locked())
        return row;
    for (UINT x = 0; x < bitmap.GetWidth(); ++x) {
        std::uint8_t const* const pixel = pixels.Pixel(x, static_cast<UINT>(y));
        // The locked bytes are B, G, R, A, so they are reordered into red, green, blue.
        row.push_back({pixel[2], pixel[1], pixel[0]});
    }
    return row;
}

long DifferingPixels(std::filesystem::path const& reference, std::filesystem::path const& shot,
                     std::filesystem::path const& diff)
{
    Gdiplus::Bitmap expected(reference.wstring().c_str()), actual(shot.wstring().c_str());
    // Unreadable files or differing sizes give -1, with no diff written.
    if (expected.GetLastStatus() != Gdiplus::Ok || actual.GetLastStatus() != Gdiplus::Ok ||
        expected.GetWidth() != actual.GetWidth() || expected.GetHeight() != actual.GetHeight())
        return -1;
    Gdiplus::Bitmap marked(static_cast<INT>(actual.GetWidth()), static_cast<INT>(actual.GetHeight()), PixelFormat32bppARGB);
    long differing = 0;
    {
        LockedPixels const want(expected, Gdiplus::ImageLockModeRead), got(actual, Gdiplus::ImageLockModeRead),
            out(marked, Gdiplus::ImageLockModeWrite);
        if (!want.Locked() || !got.Locked() || !out.Locked())
            return -1;
        for (UINT y = 0; y < actual.GetHeight(); ++y)
            for (UINT x = 0; x < actual.GetWidth(); ++x) {
                std::uint8_t* const pixel = out.Pixel(x, y);
                std::copy_n(got.Pixel(x, y), 4, pixel);
                // Forces the copied pixel to be opaque, so the diff shows the shot even where the
                // capture's fourth byte was zero.
                pixel[3] = 0xFF;
                if (Differs(want.Pixel(x, y), got.Pixel(x, y))) {
                    ++differing;
                    // Paints a differing pixel pure red in BGRA order.
                    pixel[0] = pixel[1] = 0;
                    pixel[2] = 0xFF;
                }
            }
    }
    // A failed save of the diff does not change the count returned.
    SavePng(marked, diff);
    return differing;
}

}  // namespace e2e
