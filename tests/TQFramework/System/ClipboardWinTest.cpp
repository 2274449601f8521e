// The clipboard of the Windows build against the system clipboard: text travels both ways,
// other objects stay in the program behind a private marker, the owner window's
// WM_DESTROYCLIPBOARD drops the held object, and blocks of other programs are read within
// their size.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

#include "TQFramework/System/Clipboard.h"
#include "TQFramework/System/ClipboardBlockWin.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/TestApplication.h"

namespace TQ {
namespace {

constexpr UINT kPrivateMarker = 0x200;

RCPtr<LRefCountedObject> Text(wchar_t const* text)
{
    return RCPtr<LRefCountedObject>(LStringWrapper::Create(StringT<>(text)));
}

std::wstring TextOf(RCPtr<LRefCountedObject> const& object)
{
    auto const* const text = dynamic_cast<LStringWrapper const*>(object.Get());
    return text ? std::wstring(text->CStr()) : std::wstring(L"(not text)");
}

HGLOBAL Block(void const* bytes, std::size_t size)
{
    HGLOBAL const block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

// What another program does: empty the clipboard and place blocks of its own.
struct Placed {
    UINT format;
    std::string bytes;
};
void PlaceAsAnotherProgram(std::vector<Placed> const& blocks)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    for (Placed const& placed : blocks)
        SetClipboardData(placed.format, Block(placed.bytes.data(), placed.bytes.size()));
    CloseClipboard();
}

std::string ReadSystemBlock(UINT format)
{
    std::string bytes;
    if (!OpenClipboard(nullptr))
        return "(not opened)";
    if (HGLOBAL const block = GetClipboardData(format)) {
        bytes.assign(static_cast<char const*>(GlobalLock(block)), GlobalSize(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return bytes;
}

std::string SystemNarrowText()
{
    std::string const bytes = ReadSystemBlock(CF_TEXT);
    return bytes.substr(0, bytes.find('\0'));
}

std::wstring SystemUnicodeText()
{
    std::string const bytes = ReadSystemBlock(CF_UNICODETEXT);
    std::wstring const text(reinterpret_cast<wchar_t const*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

// A message-only window standing in for the main window: it answers WM_DESTROYCLIPBOARD as
// the main window does, by emptying the application's clipboard, and records the answers.
class OwnerWindow {
public:
    OwnerWindow()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &OwnerWindow::Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ClipboardTestOwner";
        RegisterClassW(&windowClass);
        handle = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
    }
    ~OwnerWindow() { DestroyWindow(handle); }

    static inline std::vector<TQResult> sDestroyAnswers;
    HWND handle = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_DESTROYCLIPBOARD) {
            sDestroyAnswers.push_back(GetTheApp()->GetTheClipboard()->SetObject(RCPtr<LRefCountedObject>()));
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

class ClipboardWin : public ::testing::Test {
protected:
    // The main window's platform window owns what the clipboard places.
    void SetUp() override
    {
        ASSERT_TRUE(mOwner.handle);
        mHost.windowHandle = reinterpret_cast<std::uintptr_t>(mOwner.handle);
        mClipboard = mApp->GetTheClipboard();
        PlaceAsAnotherProgram({});
        OwnerWindow::sDestroyAnswers.clear();
    }

    // Delivers the messages the system sends to the owner window (another thread's
    // EmptyClipboard waits for them) until the flag is set.
    static void DeliverMessagesUntil(std::atomic<bool> const& flag)
    {
        while (!flag) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }

    RCPtr<TestApplication> mApp = TestApplication::Create();
    TQTest::FakeWindowServices mHost;
    OwnerWindow mOwner;
    RCPtr<LClipboard> mClipboard;
};

TEST_F(ClipboardWin, CopiedTextReachesOtherProgramsAndComesBackAsTheHeldObject)
{
    RCPtr<LRefCountedObject> const copied = Text(L"Gr\u00fc\u00dfe \u20ac5");
    EXPECT_EQ(mClipboard->SetObject(copied), Result::OK);

    EXPECT_EQ(SystemUnicodeText(), L"Gr\u00fc\u00dfe \u20ac5");
    EXPECT_EQ(SystemNarrowText(), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC" "5");
    EXPECT_EQ(mClipboard->GetObject().Get(), copied.Get());  // nothing changed since: the same wrapper
}

TEST_F(ClipboardWin, AnotherObjectStaysInTheProgramBehindThePrivateMarker)
{
    RCPtr<LRefCountedObject> const object(new LTaggableObject);
    EXPECT_EQ(mClipboard->SetObject(object), Result::OK);

    EXPECT_TRUE(IsClipboardFormatAvailable(kPrivateMarker));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(mClipboard->GetObject().Get(), object.Get());
}

TEST_F(ClipboardWin, AnotherProgramsTextIsReadIntoANewWrapperOnce)
{
    mClipboard->SetObject(Text(L"ours"));
    std::wstring const theirs = L"theirs \u00e9";
    PlaceAsAnotherProgram({{CF_UNICODETEXT, std::string(reinterpret_cast<char const*>(theirs.c_str()),
                                                        (theirs.size() + 1) * sizeof(wchar_t))}});

    RCPtr<LRefCountedObject> const read = mClipboard->GetObject();
    EXPECT_EQ(TextOf(read), theirs);
    EXPECT_EQ(mClipboard->GetObject().Get(), read.Get());  // not read again
}

TEST_F(ClipboardWin, AfterAnotherProgramEmptiesItACopyStillReachesTheSystem)
{
    mClipboard->SetObject(Text(L"first"));
    PlaceAsAnotherProgram({});
    EXPECT_TRUE(!mClipboard->GetObject());  // no format at all

    EXPECT_EQ(mClipboard->SetObject(Text(L"second")), Result::OK);
    EXPECT_EQ(SystemUnicodeText(), L"second");
}

TEST_F(ClipboardWin, AClipboardHeldOpenElsewhereFailsTheCopyButKeepsTheObject)
{
    mClipboard->SetObject(Text(L"previous"));
    std::atomic<bool> opened{false};
    HANDLE const release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        OpenClipboard(nullptr);
        EmptyClipboard();  // the owner drops the held object
        std::wstring const text = L"elsewhere";
        SetClipboardData(CF_UNICODETEXT, Block(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
        opened = true;
        WaitForSingleObject(release, INFINITE);
        CloseClipboard();
    });
    DeliverMessagesUntil(opened);

    EXPECT_TRUE(!mClipboard->GetObject());  // cannot open: the held object as it is
    RCPtr<LRefCountedObject> const copied = Text(L"copied");
    EXPECT_EQ(mClipboard->SetObject(copied), Result::Fail);
    EXPECT_EQ(mClipboard->GetObject().Get(), copied.Get());

    SetEvent(release);
    holder.join();
    CloseHandle(release);
    EXPECT_EQ(TextOf(mClipboard->GetObject()), L"elsewhere");  // the next call looks again
}

TEST_F(ClipboardWin, TheOwnersDestroyMessageDuringACopyIsRefusedAndAnotherProgramsDropsTheObject)
{
    mClipboard->SetObject(Text(L"first"));
    ASSERT_EQ(mClipboard->SetObject(Text(L"second")), Result::OK);
    // Emptying the clipboard it owned told the owner, whose call came back while copying.
    EXPECT_EQ(OwnerWindow::sDestroyAnswers, std::vector<TQResult>{1});
    EXPECT_EQ(TextOf(mClipboard->GetObject()), L"second");

    std::atomic<bool> placed{false};
    std::thread other([&] {
        PlaceAsAnotherProgram({{CF_UNICODETEXT, std::string("x\0\0\0", 4)}});
        placed = true;
    });
    DeliverMessagesUntil(placed);
    other.join();
    EXPECT_EQ(OwnerWindow::sDestroyAnswers, (std::vector<TQResult>{1, Result::OK}));
    EXPECT_EQ(TextOf(mClipboard->GetObject()), L"x");
}

// Blocks of other programs need not hold a NUL; CF_TEXT need not be UTF-8.
TEST_F(ClipboardWin, BlocksAreReadWithinTheirSize)
{
    struct Case {
        char const* name;
        UINT format;
        std::string bytes;
        std::wstring text;
    };
    Case const cases[] = {
        {"UTF-16 without NUL", CF_UNICODETEXT, std::string("a\0b\0c\0", 6), L"abc"},
        {"UTF-16 odd size", CF_UNICODETEXT, std::string("a\0b\0c", 5), L"ab"},
        {"UTF-16 up to its NUL", CF_UNICODETEXT, std::string("a\0\0\0c\0", 6), L"a"},
        {"UTF-8 without NUL", CF_TEXT, "abc", L"abc"},
        {"not UTF-8", CF_TEXT, "a\xFF" "b\xC3", L"a\uFFFDb\uFFFD"},
        {"UTF-8 up to its NUL", CF_TEXT, std::string("\xC3\xA9\0z", 4), L"\u00e9"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HGLOBAL const block = Block(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(GlobalSize(block), c.bytes.size());
        EXPECT_EQ(std::wstring(ReadClipboardTextBlock(c.format, block).CStr()), c.text);
        GlobalFree(block);
    }
}

}  // namespace
}  // namespace TQ
