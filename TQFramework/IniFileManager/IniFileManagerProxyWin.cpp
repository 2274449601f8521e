/*
 * Forwards the settings interface to a library loaded at run time. Initialize finds the library's
 * path, loads it and binds each export into a member function pointer; Uninitialize frees it and
 * clears every pointer. Each operation turns its UTF-16 keys and texts into temporary UTF-8
 * strings that live until the export returns, and copies numeric outputs through 32-bit locals.
 * Text results go through CallForText, which tries a stack buffer first and retries once with the
 * size the export asks for; counts go through CallForCount. Before Initialize and after
 * Uninitialize the null pointers make each operation return false or Result::Fail without calling
 * anything.
 */
#include "TQFramework/IniFileManager/IniFileManagerProxyWin.h"

#include <cstdint>
#include <vector>
#include <windows.h>

namespace TQ {
namespace {

using Utf8String = StringT<char, wchar_t>;

// Size of the first attempt's buffer; a text that fits here together with its terminator needs
// only one call into the library.
constexpr std::int32_t kFirstBufferBytes = 1024;

// The result is a temporary, so its CStr() stays valid only to the end of the full expression;
// callers that hand a key to a lambda keep the converted string in a named local instead.
Utf8String Utf8(StringT<> const& text)
{
    return Utf8String(text);
}

// Looks up one export by name into its member pointer. A missing export leaves that pointer null
// and clears allFound, but the caller still binds the exports after it, so every export that is
// present gets bound.
template <class EntryPoint>
void Bind(HMODULE library, char const* name, EntryPoint& entry, bool& allFound)
{
    // GetProcAddress gives an untyped procedure address, so it is cast through void* to the
    // member's own function-pointer type.
    entry = reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    allFound = allFound && entry != nullptr;
}

// Calls a text export with a 1024-byte buffer and, when it asks for more, once again with a
// buffer of the size it asked for. Neither buffer is trusted to come back terminated, nor a
// size of 0 or less to be a size. `text` is set only from a buffer the library filled.
template <class Call>
TQResult CallForText(Call call, StringT<>& text)
{
    // Zero-filled, so an export that returns OK without writing still yields an empty text.
    char first[kFirstBufferBytes] = {};
    std::int32_t needed = 0;
    TQResult const result = call(first, kFirstBufferBytes, &needed);
    if (result == Result::OK) {
        // Terminates at the last byte whatever the library wrote, so at most 1023 bytes are read.
        first[kFirstBufferBytes - 1] = 0;
        text = StringT<>(first);
        return result;
    }
    // Any failure other than a too-small buffer is passed on, with `text` left as the caller set
    // it.
    if (result != Stowlane::kBufferTooSmall)
        return result;
    // A required size of 0 or less cannot size a buffer, so the call counts as failed instead of
    // being retried.
    if (needed <= 0)
        return Result::Fail;
    std::vector<char> second(static_cast<std::size_t>(needed));
    // Holds an empty text if the second call writes nothing.
    second[0] = 0;
    // `needed` goes in again, so the library can report a still larger size; that result is
    // returned, but no third call follows.
    TQResult const retried = call(second.data(), needed, &needed);
    // Terminates at the last byte, so at most needed−1 bytes are read; for needed = 3000 that is
    // 2999.
    second.back() = 0;
    text = StringT<>(second.data());
    return retried;
}

// Calls a count export, the count set to 0 before; without the export fails without a call.
template <class EntryPoint>
TQResult CallForCount(EntryPoint entry, int handle, StringT<> const& key, long& count)
{
    count = 0;
    if (!entry)
        return Result::Fail;
    std::int32_t counted = 0;
    // The key's UTF-8 temporary lives until the export returns.
    TQResult const result = entry(handle, Utf8(key).CStr(), &counted);
    count = counted;
    return result;
}

}  // namespace

// Unloads only when a library is loaded, so a proxy that was never initialized is destroyed
// without calling into Windows.
CIniFileManagerProxy::~CIniFileManagerProxy()
{
    if (mLibrary)
        Uninitialize();
}

StringT<> CIniFileManagerProxy::LibraryPath(StringT<> const& folder)
{
    StringT<> path = folder;
    if (path.IsEmpty()) {
        // Starts at MAX_PATH wide characters. GetModuleFileNameW returns the full buffer size when
        // it truncates, so the loop doubles the buffer until the path fits.
        std::vector<wchar_t> program(MAX_PATH);
        DWORD length = 0;
        while ((length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()))) ==
               program.size())
            program.resize(program.size() * 2);
        path = StringT<>(program.data());
        // Keeps everything through the last backslash: C:\App\prog.exe gives C:\App\.
        path = path.Left(path.LastIndexOf(L'\\') + 1);
    }
    if (!path.IsEmpty() && path.GetCharAt(path.GetLength() - 1) != L'\\')
        path += L'\\';
    return path + StringT<>(Stowlane::kLibraryName);
}

TQResult CIniFileManagerProxy::Initialize(StringT<> const& folder)
{
    // A second Initialize leaves the loaded library and its bindings as they are.
    if (mLibrary)
        return 1;
    HMODULE const library = LoadLibraryW(LibraryPath(folder).CStr());
    if (!library)
        return Result::Fail;
    // The handle is kept before binding, so Uninitialize can free a library whose exports were
    // only partly found.
    mLibrary = library;
    bool allFound = true;
// Expands once for each export in the export list, binding it by its own name into the member of
// that name with an m prefix.
#define TQ_STOWLANE_BIND(name, result, arguments) Bind(library, #name, m##name, allFound);
    TQ_STOWLANE_EXPORTS(TQ_STOWLANE_BIND)
#undef TQ_STOWLANE_BIND
    return allFound ? Result::OK : Result::Fail;
}

TQResult CIniFileManagerProxy::Uninitialize()
{
    if (!mLibrary)
        return 1;
    // FreeLibrary returns a nonzero BOOL on success, which converts to true.
    bool const freed = FreeLibrary(static_cast<HMODULE>(mLibrary));
    // The handle and the pointers are cleared even when FreeLibrary fails, so later calls fail on
    // null pointers instead of calling into a module that may be gone.
    mLibrary = nullptr;
#define TQ_STOWLANE_UNBIND(name, result, arguments) m##name = nullptr;
    TQ_STOWLANE_EXPORTS(TQ_STOWLANE_UNBIND)
#undef TQ_STOWLANE_UNBIND
    return freed ? Result::OK : Result::Fail;
}

TQResult CIniFileManagerProxy::OpenIniFile(StringT<> const& path, StringT<> const& version, StringT<> const& product,
                                           int& handle)
{
    // `handle` stays 0 when the export is missing; otherwise the export's handle is copied back
    // whatever result it returns.
    handle = 0;
    if (!mOpenIniFile)
        return Result::Fail;
    std::int32_t opened = 0;
    // All three UTF-8 temporaries live until the export returns.
    TQResult const result = mOpenIniFile(Utf8(path).CStr(), Utf8(version).CStr(), Utf8(product).CStr(), &opened);
    handle = opened;
    return result;
}

TQResult CIniFileManagerProxy::WriteIniFile(int handle)
{
    return mWriteIniFile ? mWriteIniFile(handle) : Result::Fail;
}

bool CIniFileManagerProxy::DoesNodeExist(int handle, StringT<> const& key) const
{
    // Without the export the answer is false, so the node reads as missing.
    return mDoesNodeExist && mDoesNodeExist(handle, Utf8(key).CStr());
}

TQResult CIniFileManagerProxy::CloseIniFile(int handle, bool save)
{
    // The export takes the save flag as the integer 1 or 0.
    return mCloseIniFile ? mCloseIniFile(handle, save ? 1 : 0) : Result::Fail;
}

TQResult CIniFileManagerProxy::GetIniValueInt(int handle, StringT<> const& key, long defaultValue, long& value) const
{
    value = defaultValue;
    if (!mGetIniValueInt)
        return Result::Fail;
    // Seeded with the default, so an export that leaves the output untouched still yields it; the
    // default is also passed as the export's own default argument.
    std::int32_t found = defaultValue;
    TQResult const result = mGetIniValueInt(handle, Utf8(key).CStr(), defaultValue, &found);
    value = found;
    return result;
}

TQResult CIniFileManagerProxy::SetIniValueInt(int handle, StringT<> const& key, long value)
{
    return mSetIniValueInt ? mSetIniValueInt(handle, Utf8(key).CStr(), value) : Result::Fail;
}

TQResult CIniFileManagerProxy::GetIniValueStr(int handle, StringT<> const& key, StringT<> defaultValue,
                                              StringT<>& value) const
{
    // The caller sees this default when the export is missing, or when CallForText fails before it
    // sets `value`.
    value = defaultValue;
    if (!mGetIniValueStr)
        return Result::Fail;
    // Named locals keep both UTF-8 texts alive across both of the calls the lambda may make.
    Utf8String const utf8Key = Utf8(key);
    Utf8String const utf8Default = Utf8(defaultValue);
    return CallForText(
        [&](char* buffer, std::int32_t size, std::int32_t* needed) {
            return mGetIniValueStr(handle, utf8Key.CStr(), utf8Default.CStr(), buffer, size, needed);
        },
        value);
}

TQResult CIniFileManagerProxy::SetIniValueStr(int handle, StringT<> const& key, StringT<> value)
{
    return mSetIniValueStr ? mSetIniValueStr(handle, Utf8(key).CStr(), Utf8(value).CStr()) : Result::Fail;
}

TQResult CIniFileManagerProxy::GetKeyCount(int handle, StringT<> const& key, long& count) const
{
    return CallForCount(mGetKeyCount, handle, key, count);
}

TQResult CIniFileManagerProxy::GetKeyNameAt(int handle, StringT<> const& key, long index, StringT<>& name) const
{
    // `name` starts empty and only CallForText replaces it.
    name = StringT<>();
    if (!mGetKeyNameAt)
        return Result::Fail;
    Utf8String const utf8Key = Utf8(key);
    return CallForText(
        [&](char* buffer, std::int32_t size, std::int32_t* needed) {
            return mGetKeyNameAt(handle, utf8Key.CStr(), index, buffer, size, needed);
        },
        name);
}

TQResult CIniFileManagerProxy::GetArrayCount(int handle, StringT<> const& key, long& count) const
{
    return CallForCount(mGetArrayCount, handle, key, count);
}

TQResult CIniFileManagerProxy::SetArrayCount(int handle, StringT<> const& key, long count)
{
    return mSetArrayCount ? mSetArrayCount(handle, Utf8(key).CStr(), count) : Result::Fail;
}

TQResult CIniFileManagerProxy::GetArrayItemAt(int handle, StringT<> const& key, long index, StringT<>& item) const
{
    item = StringT<>();
    if (!mGetArrayItemAt)
        return Result::Fail;
    Utf8String const utf8Key = Utf8(key);
    return CallForText(
        [&](char* buffer, std::int32_t size, std::int32_t* needed) {
            return mGetArrayItemAt(handle, utf8Key.CStr(), index, buffer, size, needed);
        },
        item);
}

TQResult CIniFileManagerProxy::SetArrayItemAt(int handle, StringT<> const& key, long index, StringT<> item)
{
    return mSetArrayItemAt ? mSetArrayItemAt(handle, Utf8(key).CStr(), index, Utf8(item).CStr()) : Result::Fail;
}

TQResult CIniFileManagerProxy::RemoveArrayItemAt(int handle, StringT<> const& key, long index)
{
    return mRemoveArrayItemAt ? mRemoveArrayItemAt(handle, Utf8(key).CStr(), index) : Result::Fail;
}

}  // namespace TQ
