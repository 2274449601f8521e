// The settings interface: versioned settings files opened by full path and read and written by
// dotted key paths ("a.b", "items[2]"). Values stay in memory until WriteIniFile or a saving
// CloseIniFile. Handles are non-zero; 0 names no file.
//
// Results: 0 success; 1 a getter returned its default (the key is missing or holds another
// kind of value); failures are negative: Result::InvalidArgument for a handle that names no
// open file, Result::Fail for a failure, Result::NotImplemented for GetKeyNameAt,
// GetArrayItemAt, SetArrayCount, SetArrayItemAt and RemoveArrayItemAt. Numbers are stored as
// signed 32-bit integers. User-interface thread only.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/Utilities/Storage/StringFwd.h"

namespace TQ {

class IIniFileManager {
public:
    // Readies the backend; the folder is where the Windows build finds its settings library
    // (empty: the program's folder).
    virtual TQResult Initialize(StringT<> const& folder) = 0;
    // Closes every open file with save, the last opened first.
    virtual TQResult Uninitialize() = 0;
    // A missing file is created at the first write; a file of another product fails.
    virtual TQResult OpenIniFile(StringT<> const& path, StringT<> const& version, StringT<> const& product,
                                 int& handle) = 0;
    virtual TQResult WriteIniFile(int handle) = 0;
    // True when the whole path resolves; also true for a bad handle and an empty path.
    virtual bool DoesNodeExist(int handle, StringT<> const& key) const = 0;
    // With `save`, a dirty file is written first and a failed write is returned; the handle is
    // invalid afterwards in every case.
    virtual TQResult CloseIniFile(int handle, bool save) = 0;
    virtual TQResult GetIniValueInt(int handle, StringT<> const& key, long defaultValue, long& value) const = 0;
    // A value outside the signed 32-bit range fails.
    virtual TQResult SetIniValueInt(int handle, StringT<> const& key, long value) = 0;
    virtual TQResult GetIniValueStr(int handle, StringT<> const& key, StringT<> defaultValue,
                                    StringT<>& value) const = 0;
    virtual TQResult SetIniValueStr(int handle, StringT<> const& key, StringT<> value) = 0;
    virtual TQResult GetKeyCount(int handle, StringT<> const& key, long& count) const = 0;
    virtual TQResult GetKeyNameAt(int handle, StringT<> const& key, long index, StringT<>& name) const = 0;
    virtual TQResult GetArrayCount(int handle, StringT<> const& key, long& count) const = 0;
    virtual TQResult SetArrayCount(int handle, StringT<> const& key, long count) = 0;
    virtual TQResult GetArrayItemAt(int handle, StringT<> const& key, long index, StringT<>& item) const = 0;
    virtual TQResult SetArrayItemAt(int handle, StringT<> const& key, long index, StringT<> item) = 0;
    virtual TQResult RemoveArrayItemAt(int handle, StringT<> const& key, long index) = 0;

    virtual ~IIniFileManager() = default;
};

}  // namespace TQ
