// "Stowlane.dll", the Windows build's settings library: the 15 exports of StowlaneInterface.h
// over one property-list store for the process, so the Windows build keeps the Linux build's
// file format and answers. Unloading the library closes every open file with save, the last
// opened first, as the settings interface's Uninitialize does.
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <windows.h>

#include "TQFramework/IniFileManager/IniFileStore.h"
#include "TQFramework/IniFileManager/Stowlane/StowlaneInterface.h"

using TQ::IniFileStore;
namespace Result = TQ::Result;

// Declares each export from the shared list as an unmangled C export of the library, so its name
// and signature match what the proxy binds.
#define TQ_STOWLANE_DECLARE(name, result, arguments)                                                                   \
    extern "C" __declspec(dllexport) result TQ_STOWLANE_CALL name arguments;
TQ_STOWLANE_EXPORTS(TQ_STOWLANE_DECLARE)
#undef TQ_STOWLANE_DECLARE

namespace {

// The one store for the process, built on first use, so every handle from any export refers into
// the same store.
IniFileStore& Store()
{
    static IniFileStore store;
    return store;
}

// A null pointer from the caller becomes an empty text, so the store never receives null.
std::string Text(char const* text)
{
    return text ? std::string(text) : std::string();
}

// No exception leaves the library.
template <class Operation>
std::int32_t Guarded(Operation operation)
{
    try {
        return operation();
    } catch (std::exception const&) {
        return Result::Fail;
    }
}

// Copies a text result into the caller's buffer, or asks for a larger one.
std::int32_t CopyOut(std::string const& text, std::int32_t result, char* buffer, std::int32_t size,
                     std::int32_t* needed)
{
    // Refuses a text whose length plus the NUL would not fit in 32 bits.
    if (text.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return Result::Fail;
    // Counts the NUL: a 5-character text needs 6 bytes.
    auto const bytes = static_cast<std::int32_t>(text.size() + 1);
    // The needed size is reported whether or not the copy happens, so a caller can ask once with
    // no buffer and then retry with a buffer of that size.
    if (needed)
        *needed = bytes;
    // A null buffer or one smaller than the text is left untouched.
    if (!buffer || size < bytes)
        return TQ::Stowlane::kBufferTooSmall;
    std::memcpy(buffer, text.c_str(), static_cast<std::size_t>(bytes));
    return result;
}

// A text result of an operation that gives no text: an empty buffer and the result, or the
// bad-handle answer with the buffer untouched.
std::int32_t NoText(std::int32_t result, char* buffer, std::int32_t size)
{
    // Only the first byte is written, so a buffer of size 0 is never touched.
    if (result != Result::InvalidArgument && buffer && size > 0)
        buffer[0] = 0;
    return result;
}

using CountOperation = std::int32_t (IniFileStore::*)(IniFileStore::Handle, std::string const&, std::int32_t&) const;

// Shared body of GetKeyCount and GetArrayCount, which differ only in the store member they call.
// The count is written for every result except a bad handle, so on other failures the caller gets
// whatever the store left in `counted`, which starts at 0.
std::int32_t CountOut(CountOperation operation, std::int32_t handle, char const* key, std::int32_t* count)
{
    return Guarded([&] {
        std::int32_t counted = 0;
        std::int32_t const result = (Store().*operation)(handle, Text(key), counted);
        if (result != Result::InvalidArgument && count)
            *count = counted;
        return result;
    });
}

}  // namespace

// The files are saved when the library is unloaded, not by the store's destructor, which the
// runtime runs only at the end of the process.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH) {
        try {
            // An exception is swallowed, so unloading goes on and TRUE is still returned.
            Store().CloseAll();
        } catch (std::exception const&) {}
    }
    return TRUE;
}

std::int32_t TQ_STOWLANE_CALL OpenIniFile(char const* path, char const* version, char const* product,
                                          std::int32_t* handle)
{
    return Guarded([&] {
        IniFileStore::Handle opened = 0;
        std::int32_t const result = Store().Open(Text(path), Text(version), Text(product), opened);
        // The caller's handle is written only on success, so after a failure it keeps its old
        // value.
        if (result == Result::OK && handle)
            *handle = opened;
        return result;
    });
}

std::int32_t TQ_STOWLANE_CALL WriteIniFile(std::int32_t handle)
{
    return Guarded([&] { return Store().Write(handle); });
}

std::int32_t TQ_STOWLANE_CALL CloseIniFile(std::int32_t handle, std::int32_t save)
{
    // Any nonzero `save` counts as true.
    return Guarded([&] { return Store().Close(handle, save != 0); });
}

// Not wrapped in Guarded, because the result is a bool and not a result code, so an exception is
// turned into false here.
bool TQ_STOWLANE_CALL DoesNodeExist(std::int32_t handle, char const* key)
{
    try {
        return Store().DoesNodeExist(handle, Text(key));
    } catch (std::exception const&) {
        return false;
    }
}

std::int32_t TQ_STOWLANE_CALL GetIniValueInt(std::int32_t handle, char const* key, std::int32_t defaultValue,
                                             std::int32_t* value)
{
    return Guarded([&] {
        // Starts at the default, so the caller receives the default when the store answers with
        // result 1.
        std::int32_t found = defaultValue;
        std::int32_t const result = Store().GetInt(handle, Text(key), defaultValue, found);
        if (result != Result::InvalidArgument && value)
            *value = found;
        return result;
    });
}

std::int32_t TQ_STOWLANE_CALL SetIniValueInt(std::int32_t handle, char const* key, std::int32_t value)
{
    return Guarded([&] { return Store().SetInt(handle, Text(key), value); });
}

std::int32_t TQ_STOWLANE_CALL GetIniValueStr(std::int32_t handle, char const* key, char const* defaultValue,
                                             char* buffer, std::int32_t size, std::int32_t* needed)
{
    return Guarded([&] {
        std::string found;
        std::int32_t const result = Store().GetString(handle, Text(key), Text(defaultValue), found);
        // A bad handle returns without touching the buffer or `needed`. Otherwise CopyOut passes
        // on the store's result, for example 1 for a default, when the buffer is large enough.
        return result == Result::InvalidArgument ? result : CopyOut(found, result, buffer, size, needed);
    });
}

std::int32_t TQ_STOWLANE_CALL SetIniValueStr(std::int32_t handle, char const* key, char const* value)
{
    return Guarded([&] { return Store().SetString(handle, Text(key), Text(value)); });
}

std::int32_t TQ_STOWLANE_CALL GetKeyCount(std::int32_t handle, char const* key, std::int32_t* count)
{
    return CountOut(&IniFileStore::GetKeyCount, handle, key, count);
}

std::int32_t TQ_STOWLANE_CALL GetKeyNameAt(std::int32_t handle, char const* key, std::int32_t index, char* buffer,
                                           std::int32_t size, std::int32_t*)
{
    return Guarded([&] {
        std::string name;
        // Only the store's result reaches the caller, through NoText.
        return NoText(Store().GetKeyNameAt(handle, Text(key), index, name), buffer, size);
    });
}

std::int32_t TQ_STOWLANE_CALL GetArrayCount(std::int32_t handle, char const* key, std::int32_t* count)
{
    return CountOut(&IniFileStore::GetArrayCount, handle, key, count);
}

std::int32_t TQ_STOWLANE_CALL SetArrayCount(std::int32_t handle, char const* key, std::int32_t count)
{
    return Guarded([&] { return Store().SetArrayCount(handle, Text(key), count); });
}

std::int32_t TQ_STOWLANE_CALL GetArrayItemAt(std::int32_t handle, char const* key, std::int32_t index, char* buffer,
                                             std::int32_t size, std::int32_t*)
{
    return Guarded([&] {
        std::string item;
        return NoText(Store().GetArrayItemAt(handle, Text(key), index, item), buffer, size);
    });
}

std::int32_t TQ_STOWLANE_CALL SetArrayItemAt(std::int32_t handle, char const* key, std::int32_t index,
                                             char const* value)
{
    // A null value is stored as an empty text.
    return Guarded([&] { return Store().SetArrayItemAt(handle, Text(key), index, Text(value)); });
}

std::int32_t TQ_STOWLANE_CALL RemoveArrayItemAt(std::int32_t handle, char const* key, std::int32_t index)
{
    return Guarded([&] { return Store().RemoveArrayItemAt(handle, Text(key), index); });
}
