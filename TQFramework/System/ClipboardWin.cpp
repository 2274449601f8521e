// The clipboard of the Windows build exchanges its object with the system clipboard: text as
// CF_UNICODETEXT and UTF-8 CF_TEXT, so that other programs paste it and the program pastes
// theirs; any other object stays in the program, and the system clipboard only carries an empty
// private marker saying that the program owns the content. The owner is the platform window of
// the application's first root window.
#include "TQFramework/System/Clipboard.h"

#include <cstring>
#include <string>

#include "TQFramework/Application/BoundedTextWin.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/System/ClipboardBlockWin.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"

#ifdef GetObject
#undef GetObject
#endif

namespace TQ {

namespace {

// The first private format: the program's own non-text object is on the clipboard.
constexpr UINT kPrivateMarkerFormat = CF_PRIVATEFIRST;

HWND ClipboardOwner()
{
    LFrameworkApp const* const app = GetTheApp();
    if (!app || !app->GetMainWindow())
        return nullptr;
    return reinterpret_cast<HWND>(app->GetMainWindow()->GetWindowHandle());
}

// Copies the bytes into moveable global memory that the system clipboard then owns.
bool PlaceBlock(UINT format, void const* bytes, std::size_t size)
{
    HGLOBAL const block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return false;
    void* const data = GlobalLock(block);
    if (!data) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(data, bytes, size);
    GlobalUnlock(block);
    if (!SetClipboardData(format, block)) {
        // Refused: the memory stayed the program's.
        GlobalFree(block);
        return false;
    }
    return true;
}

// Delayed rendering that is never rendered: a success returns no handle, so the error tells.
bool PlaceMarker()
{
    SetLastError(ERROR_SUCCESS);
    SetClipboardData(kPrivateMarkerFormat, nullptr);
    return GetLastError() == ERROR_SUCCESS;
}

bool PlaceText(StringT<> const& text)
{
    std::string const narrow = text.Narrow();
    return PlaceBlock(CF_UNICODETEXT, text.CStr(), (text.GetLength() + 1) * sizeof(wchar_t)) &&
           PlaceBlock(CF_TEXT, narrow.c_str(), narrow.size() + 1);
}

}  // namespace

StringT<> ReadClipboardTextBlock(UINT format, HGLOBAL block)
{
    SIZE_T const size = GlobalSize(block);
    void const* const data = GlobalLock(block);
    if (!data)
        return StringT<>();
    StringT<> const text = format == CF_UNICODETEXT
                               ? ReadBoundedUtf16(static_cast<wchar_t const*>(data), size / sizeof(wchar_t))
                               : ReadBoundedUtf8(static_cast<char const*>(data), size);
    GlobalUnlock(block);
    return text;
}

TQResult LClipboard::SetObject(RCPtr<LRefCountedObject> const& object)
{
    // Emptying the system clipboard below sends the owner WM_DESTROYCLIPBOARD, which calls here.
    if (mSetting)
        return 1;
    mSetting = true;
    mObject = object;
    if (!object) {
        mSetting = false;
        return Result::OK;
    }
    if (!OpenClipboard(ClipboardOwner())) {
        mSetting = false;
        return Result::Fail;
    }
    TQResult result = Result::Fail;
    if (EmptyClipboard()) {
        auto const* const text = dynamic_cast<LStringWrapper const*>(object.Get());
        bool const placed = text ? PlaceText(*text) : PlaceMarker();
        result = placed ? Result::OK : Result::Fail;
    }
    CloseClipboard();
    mSequenceNumber = GetClipboardSequenceNumber();
    mSetting = false;
    return result;
}

RCPtr<LRefCountedObject> LClipboard::GetObject()
{
    if (GetClipboardSequenceNumber() == mSequenceNumber || IsClipboardFormatAvailable(kPrivateMarkerFormat))
        return mObject;
    UINT const format = IsClipboardFormatAvailable(CF_UNICODETEXT) ? CF_UNICODETEXT
                        : IsClipboardFormatAvailable(CF_TEXT)      ? CF_TEXT
                                                                   : 0;
    if (format == 0) {
        mObject.SetNull();
        return mObject;
    }
    if (!OpenClipboard(ClipboardOwner()))
        return mObject;
    StringT<> text;
    if (HGLOBAL const block = GetClipboardData(format))
        text = ReadClipboardTextBlock(format, block);
    CloseClipboard();
    mObject = LStringWrapper::Create(text);
    mSequenceNumber = GetClipboardSequenceNumber();
    return mObject;
}

}  // namespace TQ
