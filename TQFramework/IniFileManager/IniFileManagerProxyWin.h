// The Windows settings backend: the settings interface over the settings library
// "Stowlane.dll", loaded at run time and bound through its 15 exports (StowlaneInterface.h).
// Texts go to the library as UTF-8 and come back as UTF-16. Without the library, or without an
// export, the operations fail with Result::Fail after setting their outputs to the default, 0
// or empty, without calling anything; otherwise they return the library's result unchanged,
// the outputs also set so before the call. Destroying it unloads a loaded library.
#pragma once

#include "TQFramework/IniFileManager/IIniFileManager.h"
#include "TQFramework/IniFileManager/Stowlane/StowlaneInterface.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class CIniFileManagerProxy : public IIniFileManager {
public:
    CIniFileManagerProxy() = default;
    CIniFileManagerProxy(CIniFileManagerProxy const&) = delete;
    CIniFileManagerProxy& operator=(CIniFileManagerProxy const&) = delete;
    ~CIniFileManagerProxy() override;

    // The library path for a folder: the folder, a "\" unless it ends with one, and the
    // library's name. An empty folder is the program's own folder: the library is always
    // loaded by full path, never through the system's search, which would go on into the
    // current folder and the PATH and run any library planted there under that name.
    static StringT<> LibraryPath(StringT<> const& folder);

    // 1 when the library is loaded already; 0 when it loaded with all 15 exports; Result::Fail
    // when it is missing or lacks an export (it then stays loaded with the exports it has).
    TQResult Initialize(StringT<> const& folder) override;
    // 1 when no library is loaded; else unloads it (which closes its open files with save): 0,
    // or Result::Fail when unloading failed.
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
#define TQ_STOWLANE_ENTRY_POINT(name, result, arguments) result(TQ_STOWLANE_CALL* m##name) arguments = nullptr;
    TQ_STOWLANE_EXPORTS(TQ_STOWLANE_ENTRY_POINT)
#undef TQ_STOWLANE_ENTRY_POINT
    void* mLibrary = nullptr;  // the module handle while loaded
};

}  // namespace TQ
