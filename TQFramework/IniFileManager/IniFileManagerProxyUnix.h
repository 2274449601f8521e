// The Linux settings backend: the settings interface over the property-list store, in process.
// Failures are traced with their reason. Destroying it closes every open file with save.
#pragma once

#include <cstdint>
#include <string>

#include "TQFramework/IniFileManager/IIniFileManager.h"
#include "TQFramework/IniFileManager/IniFileStore.h"

namespace TQ {

// Holds one IniFileStore by value and translates each settings call to it. The store's handles are
// handed out as the interface's int handles.
class CIniFileManagerProxy : public IIniFileManager {
public:
    CIniFileManagerProxy() = default;
    // Calls Uninitialize, so files still open when the backend is destroyed get written.
    ~CIniFileManagerProxy() override;

    // Nothing to ready; 0.
    TQResult Initialize(StringT<> const& folder) override;
    TQResult Uninitialize() override;
    TQResult OpenIniFile(StringT<> const& path, StringT<> const& version, StringT<> const& product,
                         int& handle) override;
    TQResult WriteIniFile(int handle) override;
    bool DoesNodeExist(int handle, StringT<> const& key) const override;
    TQResult CloseIniFile(int handle, bool save) override;
    TQResult GetIniValueInt(int handle, StringT<> const& key, long defaultValue, long& value) const override;
    TQResult SetIniValueInt(int handle, StringT<> const& key, long value) override;
    TQResult GetIniValueStr(int handle, StringT<> const& key, StringT<> defaultValue, StringT<>& value) const override;
    TQResult SetIniValueStr(int handle, StringT<> const& key, StringT<> value) override;
    TQResult GetKeyCount(int handle, StringT<> const& key, long& count) const override;
    TQResult GetKeyNameAt(int handle, StringT<> const& key, long index, StringT<>& name) const override;
    TQResult GetArrayCount(int handle, StringT<> const& key, long& count) const override;
    TQResult SetArrayCount(int handle, StringT<> const& key, long count) override;
    TQResult GetArrayItemAt(int handle, StringT<> const& key, long index, StringT<>& item) const override;
    TQResult SetArrayItemAt(int handle, StringT<> const& key, long index, StringT<> item) override;
    TQResult RemoveArrayItemAt(int handle, StringT<> const& key, long index) override;

private:
    using CountOperation = TQResult (IniFileStore::*)(IniFileStore::Handle, std::string const&, std::int32_t&) const;

    // Returns its argument unchanged after logging the store's last failure if that argument is
    // Result::Fail, so it can wrap a call inline.
    TQResult Traced(TQResult result) const;
    // Calls a const count method of the store through the member pointer, which lets GetKeyCount
    // and GetArrayCount share one copy-back rule.
    TQResult Counted(CountOperation operation, int handle, StringT<> const& key, long& count) const;

    // The only state: all open files and their values live in the store.
    IniFileStore mStore;
};

}  // namespace TQ
