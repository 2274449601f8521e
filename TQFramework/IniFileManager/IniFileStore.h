// The open settings files of a process, each held in memory as a property list and stored as
// an XML property list: the top dictionary holds the product name under "Application" and one
// dictionary per settings-file version ("1.0.0" is kept under "1_0_0"), whose values the key
// paths (IniKeyPath.h) address. Sections of other versions are kept as they are. Integers are
// signed 32-bit numbers.
//
// This is the whole settings store of both builds: the Linux settings manager calls it in
// process, and the Windows settings library ("Stowlane.dll") exports it, so both keep one file
// format and give the same answers. Texts are UTF-8; results are this build's result codes:
// 0 success, 1 a default was returned, Result::InvalidArgument for a handle that names no open
// file (outputs untouched), Result::Fail for a failure, Result::NotImplemented for the five
// operations no caller needs. A failure's reason is kept for the log (LastFailure).
//
// Not thread-safe: the settings files belong to the user-interface thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/IniFileManager/PropertyListValue.h"

namespace TQ {

class IniFileStore {
public:
    using Handle = std::int32_t;

    IniFileStore() = default;
    IniFileStore(IniFileStore const&) = delete;
    IniFileStore& operator=(IniFileStore const&) = delete;

    // Opens the file at `path` for the product (compared without regard to letter case) and
    // the settings-file version; `handle` is set on success only. A version or product that a
    // property list cannot hold is refused, as is the version "Application", whose key is the
    // product name's. A missing file gives a new record, dirty but not yet written. A file that
    // cannot be read, is no property list, lacks the product's "Application" string, or holds
    // something other than a dictionary under the version key fails and is left untouched. Two
    // opens of one path are independent records.
    TQResult Open(std::string const& path, std::string const& version, std::string const& product, Handle& handle);
    // Writes the whole file through a temporary file; on failure (a file larger than the reader
    // takes among them) the file is unchanged and the record stays dirty.
    TQResult Write(Handle handle);
    // With `save`, writes a dirty file first and returns that write's failure; the record is
    // removed in every case.
    TQResult Close(Handle handle, bool save);
    // Closes every file with save, from the last opened to the first; the first failure.
    TQResult CloseAll();

    // The setters refuse a key path that a property list cannot hold (control characters,
    // invalid UTF-8) with Result::Fail and change nothing.

    // True also for a handle that names no open file and for an empty path.
    bool DoesNodeExist(Handle handle, std::string const& keyPath) const;
    TQResult GetInt(Handle handle, std::string const& keyPath, std::int32_t defaultValue, std::int32_t& value) const;
    TQResult SetInt(Handle handle, std::string const& keyPath, std::int32_t value);
    TQResult GetString(Handle handle, std::string const& keyPath, std::string const& defaultValue,
                       std::string& value) const;
    TQResult SetString(Handle handle, std::string const& keyPath, std::string const& value);
    TQResult GetKeyCount(Handle handle, std::string const& keyPath, std::int32_t& count) const;
    TQResult GetArrayCount(Handle handle, std::string const& keyPath, std::int32_t& count) const;
    // Not implemented: `name` and `item` become empty.
    TQResult GetKeyNameAt(Handle handle, std::string const& keyPath, std::int32_t index, std::string& name) const;
    TQResult GetArrayItemAt(Handle handle, std::string const& keyPath, std::int32_t index, std::string& item) const;
    // Not implemented; a key path that cannot be stored is refused as by the other setters.
    TQResult SetArrayCount(Handle handle, std::string const& keyPath, std::int32_t count);
    TQResult SetArrayItemAt(Handle handle, std::string const& keyPath, std::int32_t index, std::string const& item);
    TQResult RemoveArrayItemAt(Handle handle, std::string const& keyPath, std::int32_t index);

    bool IsOpen(Handle handle) const { return Find(handle) != nullptr; }

    // Why the last failing Open, Write or setter failed.
    std::string const& LastFailure() const { return mLastFailure; }

private:
    struct OpenFile {
        Handle handle;
        std::string path;
        PropertyListValue content;
        std::string sectionKey;
        bool dirty;
    };

    OpenFile* Find(Handle handle);
    OpenFile const* Find(Handle handle) const;
    PropertyListValue const* FindValue(Handle handle, std::string const& keyPath) const;
    TQResult CountEntries(Handle handle, std::string const& keyPath, PropertyListValue::Kind kind,
                          std::int32_t& count) const;
    // Result::OK for an open file and a key path that a property list can hold (XML 1.0
    // characters, valid UTF-8); else the bad-handle answer, or Result::Fail with the reason.
    TQResult RefuseUnstorableKeyPath(Handle handle, std::string const& keyPath);
    TQResult Store(Handle handle, std::string const& keyPath, PropertyListValue const& value);
    TQResult NotImplementedSetter(Handle handle, std::string const& keyPath);
    TQResult Refuse(std::string reason);

    std::vector<OpenFile> mFiles;  // in opening order
    Handle mLastHandle = 0;
    std::string mLastFailure;
};

}  // namespace TQ
