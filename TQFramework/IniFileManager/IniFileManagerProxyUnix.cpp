/*
 * Adapts the settings interface to the property-list store. Each method converts framework strings
 * to UTF-8 std::string, narrows long numbers and indices to 32 bits, calls the matching
 * IniFileStore method and copies any result back. Calls wrapped in Traced log the store's last
 * failure reason when they return Result::Fail. Output parameters are never written on
 * Result::InvalidArgument, so the caller's variable survives an invalid handle.
 */
#include "TQFramework/IniFileManager/IniFileManagerProxyUnix.h"

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "TQFramework/Defs/Debug/Debug.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {
namespace {

// The framework string of this build holds UTF-8, as the store does.
std::string Utf8(StringT<> const& text)
{
    // The length comes from the string itself, so embedded zero bytes are kept and no terminator
    // is relied on.
    return std::string(text.CStr(), text.GetLength());
}

// Indices that do not fit the store's 32 bits name no element.
std::int32_t ClampedIndex(long index)
{
    // Example: where long is 64 bits, 3000000000 becomes -1. SetArrayCount passes its count
    // through here as well.
    return index < std::numeric_limits<std::int32_t>::min() || index > std::numeric_limits<std::int32_t>::max()
               ? -1
               : static_cast<std::int32_t>(index);
}

}  // namespace

CIniFileManagerProxy::~CIniFileManagerProxy()
{
    // The destructor closes every open file with save. The store's result is traced but cannot be
    // returned from a destructor.
    Uninitialize();
}

TQResult CIniFileManagerProxy::Traced(TQResult result) const
{
    // Only Result::Fail is logged. Result::InvalidArgument for a bad handle and the default result
    // 1 pass silently.
    if (result == Result::Fail)
        gDebugTracer.Narrow() << "Settings files: " << mStore.LastFailure() << std::endl;
    return result;
}

TQResult CIniFileManagerProxy::Counted(CountOperation operation, int handle, StringT<> const& key, long& count) const
{
    std::int32_t counted = 0;
    // count is left alone only on Result::InvalidArgument. On any other result it receives
    // counted, which stays 0 unless the store set it.
    TQResult const result = (mStore.*operation)(handle, Utf8(key), counted);
    if (result != Result::InvalidArgument)
        count = counted;
    return result;
}

TQResult CIniFileManagerProxy::Initialize(StringT<> const&)
{
    return Result::OK;
}

TQResult CIniFileManagerProxy::Uninitialize()
{
    return Traced(mStore.CloseAll());
}

TQResult CIniFileManagerProxy::OpenIniFile(StringT<> const& path, StringT<> const& version, StringT<> const& product,
                                           int& handle)
{
    IniFileStore::Handle opened = 0;
    // handle is assigned only on Result::OK, so a failed open leaves the caller's variable as it
    // was.
    TQResult const result = Traced(mStore.Open(Utf8(path), Utf8(version), Utf8(product), opened));
    if (result == Result::OK)
        handle = opened;
    return result;
}

TQResult CIniFileManagerProxy::WriteIniFile(int handle)
{
    return Traced(mStore.Write(handle));
}

bool CIniFileManagerProxy::DoesNodeExist(int handle, StringT<> const& key) const
{
    return mStore.DoesNodeExist(handle, Utf8(key));
}

TQResult CIniFileManagerProxy::CloseIniFile(int handle, bool save)
{
    return Traced(mStore.Close(handle, save));
}

TQResult CIniFileManagerProxy::GetIniValueInt(int handle, StringT<> const& key, long defaultValue, long& value) const
{
    std::int32_t stored = 0;
    // A default beyond 32 bits cannot come back through the store; it is returned as given.
    TQResult const result = mStore.GetInt(handle, Utf8(key), 0, stored);
    // On a failure neither branch runs, and value keeps what the caller passed in.
    if (result == Result::OK)
        value = stored;
    else if (result == 1)
        value = defaultValue;
    return result;
}

TQResult CIniFileManagerProxy::SetIniValueInt(int handle, StringT<> const& key, long value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        gDebugTracer.Narrow() << "Settings files: " << value << " is no 32-bit number" << std::endl;
        // An out-of-range value never reaches the store. IsOpen decides whether the value or the
        // handle is blamed: for example, 2147483648 with an open handle gives Result::Fail.
        return mStore.IsOpen(handle) ? Result::Fail : Result::InvalidArgument;
    }
    return Traced(mStore.SetInt(handle, Utf8(key), static_cast<std::int32_t>(value)));
}

TQResult CIniFileManagerProxy::GetIniValueStr(int handle, StringT<> const& key, StringT<> defaultValue,
                                              StringT<>& value) const
{
    std::string stored;
    TQResult const result = mStore.GetString(handle, Utf8(key), Utf8(defaultValue), stored);
    // value is replaced on both 0 and 1, with whatever text the store put into stored.
    if (result == Result::OK || result == 1)
        value = StringT<>(stored.c_str());
    return result;
}

TQResult CIniFileManagerProxy::SetIniValueStr(int handle, StringT<> const& key, StringT<> value)
{
    return Traced(mStore.SetString(handle, Utf8(key), Utf8(value)));
}

TQResult CIniFileManagerProxy::GetKeyCount(int handle, StringT<> const& key, long& count) const
{
    return Counted(&IniFileStore::GetKeyCount, handle, key, count);
}

TQResult CIniFileManagerProxy::GetKeyNameAt(int handle, StringT<> const& key, long index, StringT<>& name) const
{
    std::string found;
    TQResult const result = mStore.GetKeyNameAt(handle, Utf8(key), ClampedIndex(index), found);
    // name is overwritten on every result except Result::InvalidArgument. Its new text is found,
    // which stays empty unless the store filled it.
    if (result != Result::InvalidArgument)
        name = StringT<>(found.c_str());
    return result;
}

TQResult CIniFileManagerProxy::GetArrayCount(int handle, StringT<> const& key, long& count) const
{
    return Counted(&IniFileStore::GetArrayCount, handle, key, count);
}

TQResult CIniFileManagerProxy::SetArrayCount(int handle, StringT<> const& key, long count)
{
    // The array setters return the store's result directly and are not wrapped in Traced.
    return mStore.SetArrayCount(handle, Utf8(key), ClampedIndex(count));
}

TQResult CIniFileManagerProxy::GetArrayItemAt(int handle, StringT<> const& key, long index, StringT<>& item) const
{
    std::string found;
    TQResult const result = mStore.GetArrayItemAt(handle, Utf8(key), ClampedIndex(index), found);
    if (result != Result::InvalidArgument)
        item = StringT<>(found.c_str());
    return result;
}

TQResult CIniFileManagerProxy::SetArrayItemAt(int handle, StringT<> const& key, long index, StringT<> item)
{
    return mStore.SetArrayItemAt(handle, Utf8(key), ClampedIndex(index), Utf8(item));
}

TQResult CIniFileManagerProxy::RemoveArrayItemAt(int handle, StringT<> const& key, long index)
{
    return mStore.RemoveArrayItemAt(handle, Utf8(key), ClampedIndex(index));
}

}  // namespace TQ
