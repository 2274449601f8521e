/*
 * Holds each open settings file as one record in a vector, in opening order. Open checks and
 * parses the file, or starts new content, and then gives the next handle. Write serialises the
 * whole content and replaces the file, and Close may write first and then removes the record.
 * Getters and setters find the record by handle and walk the version's section with the key-path
 * functions, which Store also uses to create entries. From a successful Open on, the record's
 * section key is in its top dictionary, which lets FindValue and Store look it up with at().
 * Refuse leaves each failure's reason in mLastFailure.
 */
#include "TQFramework/IniFileManager/IniFileStore.h"

#include <algorithm>
#include <limits>

#include "TQFramework/IniFileManager/IniKeyPath.h"
#include "TQFramework/IniFileManager/PropertyListReader.h"
#include "TQFramework/IniFileManager/PropertyListWriter.h"
#include "TQFramework/IniFileManager/SettingsFileAccess.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {
namespace {

// Top-level key for the product name; Open refuses a version whose section key equals it.
constexpr char kApplicationKey[] = "Application";

using Utf8String = StringT<char, unsigned short>;

// Each dot becomes an underscore, so version 2.10.1 is kept under 2_10_1.
std::string SectionKeyOf(std::string version)
{
    std::replace(version.begin(), version.end(), '.', '_');
    return version;
}

// The false argument makes the comparison ignore letter case, so "MyApp" matches "myapp"; both
// sides are read as UTF-8.
bool SameProduct(std::string const& stored, std::string const& product)
{
    return Utf8String(stored.c_str()).Compare(Utf8String(product.c_str()), false) == 0;
}

// Stored integers are 64-bit and only those in int32 range are handed out; 3000000000 is out of
// range, and GetInt then returns the default.
bool IsInt32(std::int64_t number)
{
    return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
}

// Content for a file that does not exist yet: the product name under its key and a default value
// under this version's section key.
PropertyListValue NewFileContent(std::string const& product, std::string const& sectionKey)
{
    PropertyListValue content;
    content.GetDictionary().emplace(kApplicationKey, PropertyListValue::MakeString(product));
    content.GetDictionary().emplace(sectionKey, PropertyListValue());
    return content;
}

}  // namespace

// Keeps the reason for LastFailure and returns Result::Fail, so a failure site can refuse in one
// return statement.
TQResult IniFileStore::Refuse(std::string reason)
{
    mLastFailure = std::move(reason);
    return Result::Fail;
}

// Linear search. The returned pointer stays valid only until mFiles next grows or shrinks, which
// Open and Close do.
IniFileStore::OpenFile* IniFileStore::Find(Handle handle)
{
    auto const found =
        std::find_if(mFiles.begin(), mFiles.end(), [handle](OpenFile const& file) { return file.handle == handle; });
    return found == mFiles.end() ? nullptr : &*found;
}

IniFileStore::OpenFile const* IniFileStore::Find(Handle handle) const
{
    // Reuses the non-const search, which only reads, so casting away const changes nothing.
    return const_cast<IniFileStore*>(this)->Find(handle);
}

TQResult IniFileStore::Open(std::string const& path, std::string const& version, std::string const& product,
                            Handle& handle)
{
    // The handle is set only at the end, so a refused open uses up no handle number.
    OpenFile file{0, path, PropertyListValue(), SectionKeyOf(version), false};
    // Either would be written into the file, which could then never be read again.
    if (!IsStorableText(file.sectionKey) || !IsStorableText(product))
        return Refuse(path + ": the version or product name cannot be stored in a property list");
    // The product name's key: that version's section could be neither made nor read back.
    if (file.sectionKey == kApplicationKey)
        return Refuse(path + ": \"" + version + "\" is the product name's key, no version");
    std::string bytes;
    std::string reason;
    switch (SettingsFileAccess::ReadWholeFile(path, bytes, reason)) {
    case SettingsFileAccess::ReadOutcome::Missing:
        // The file is not created here; the dirty flag makes the first Write or saving Close
        // create it.
        file.content = NewFileContent(product, file.sectionKey);
        file.dirty = true;
        break;
    case SettingsFileAccess::ReadOutcome::Failed: return Refuse(reason);
    case SettingsFileAccess::ReadOutcome::Read: {
        if (!ReadPropertyList(bytes, file.content, reason))
            return Refuse(path + ": not a property list: " + reason);
        auto& top = file.content.GetDictionary();
        auto const application = top.find(kApplicationKey);
        if (!file.content.IsDictionary() || application == top.end() ||
            application->second.GetKind() != PropertyListValue::Kind::String)
            return Refuse(path + ": no \"Application\" string");
        // A file written for another product is refused rather than taken over.
        if (!SameProduct(application->second.GetText(), product))
            return Refuse(path + ": written for \"" + application->second.GetText() + "\", not \"" + product + "\"");
        auto const section = top.find(file.sectionKey);
        if (section == top.end()) {
            // A file from another version gets a new section for this one and becomes dirty; the
            // sections of other versions stay as they were read.
            top.emplace(file.sectionKey, PropertyListValue());
            file.dirty = true;
        } else if (!section->second.IsDictionary()) {
            return Refuse(path + ": \"" + file.sectionKey + "\" is no dictionary");
        }
        break;
    }
    }
    // Each successful open takes the next number: the first gets 1, the second 2.
    file.handle = ++mLastHandle;
    mFiles.push_back(std::move(file));
    handle = mLastHandle;
    return Result::OK;
}

TQResult IniFileStore::Write(Handle handle)
{
    OpenFile* const file = Find(handle);
    if (!file)
        return Result::InvalidArgument;
    std::string reason;
    // The whole content is serialised each time. On failure `dirty` stays set, so a later saving
    // Close tries again.
    if (!SettingsFileAccess::ReplaceWholeFile(file->path, WritePropertyList(file->content), reason))
        return Refuse(reason);
    file->dirty = false;
    return Result::OK;
}

TQResult IniFileStore::Close(Handle handle, bool save)
{
    OpenFile const* const file = Find(handle);
    if (!file)
        return Result::InvalidArgument;
    // Settings that could not be written are reported, not lost in silence.
    TQResult const written = save && file->dirty ? Write(handle) : Result::OK;
    // The index comes from pointer arithmetic on the vector's data. The pointer is still valid
    // because Write does not change mFiles.
    mFiles.erase(mFiles.begin() + (file - mFiles.data()));
    // The record is gone even when the write failed; the failure is only reported.
    return written;
}

TQResult IniFileStore::CloseAll()
{
    TQResult first = Result::OK;
    while (!mFiles.empty()) {
        // Closing the back record each time avoids shifting the vector and closes files in reverse
        // opening order.
        TQResult const closed = Close(mFiles.back().handle, true);
        // Only the first failure is returned, while mLastFailure ends up with the reason of the
        // last one.
        if (Result::Failed(closed) && !Result::Failed(first))
            first = closed;
    }
    return first;
}

PropertyListValue const* IniFileStore::FindValue(Handle handle, std::string const& keyPath) const
{
    OpenFile const* const file = Find(handle);
    // Looks only in this version's section; at() relies on Open having put the section key in
    // place.
    return file ? FindKeyPath(file->content.GetDictionary().at(file->sectionKey), keyPath) : nullptr;
}

TQResult IniFileStore::RefuseUnstorableKeyPath(Handle handle, std::string const& keyPath)
{
    if (!Find(handle))
        return Result::InvalidArgument;
    // A key is written into the file as it is: one that XML cannot carry would leave a file
    // that no later open can read, and every setting would be lost with it.
    if (!IsStorableText(keyPath))
        return Refuse("the key path \"" + keyPath + "\" cannot be stored in a property list");
    return Result::OK;
}

TQResult IniFileStore::Store(Handle handle, std::string const& keyPath, PropertyListValue const& value)
{
    if (TQResult const refused = RefuseUnstorableKeyPath(handle, keyPath); refused != Result::OK)
        return refused;
    // Not null here, because RefuseUnstorableKeyPath has already found the handle.
    OpenFile* const file = Find(handle);
    bool changed = false;
    bool const stored = StoreAtKeyPath(file->content.GetDictionary().at(file->sectionKey), keyPath, value, changed);
    // Storing a value equal to the old one still counts as a change, because the walk replaces the
    // entry anyway.
    file->dirty = file->dirty || changed;
    // The walk fails when the path has no place, such as an index past an array's end or a part
    // below a value that is not a dictionary.
    return stored ? Result::OK : Refuse("no place for \"" + keyPath + "\" in " + file->path);
}

bool IniFileStore::DoesNodeExist(Handle handle, std::string const& keyPath) const
{
    // An empty path names the section itself, so it counts as present without a lookup.
    if (!Find(handle) || keyPath.empty())
        return true;
    return FindValue(handle, keyPath) != nullptr;
}

TQResult IniFileStore::GetInt(Handle handle, std::string const& keyPath, std::int32_t defaultValue,
                              std::int32_t& value) const
{
    if (!Find(handle))
        return Result::InvalidArgument;
    PropertyListValue const* const found = FindValue(handle, keyPath);
    // A missing key, a value of another kind, or an integer outside int32 all give the default
    // with result 1.
    if (!found || found->GetKind() != PropertyListValue::Kind::Integer || !IsInt32(found->GetInteger())) {
        value = defaultValue;
        return 1;
    }
    value = static_cast<std::int32_t>(found->GetInteger());
    return Result::OK;
}

TQResult IniFileStore::SetInt(Handle handle, std::string const& keyPath, std::int32_t value)
{
    return Store(handle, keyPath, PropertyListValue::MakeInteger(value));
}

TQResult IniFileStore::GetString(Handle handle, std::string const& keyPath, std::string const& defaultValue,
                                 std::string& value) const
{
    if (!Find(handle))
        return Result::InvalidArgument;
    PropertyListValue const* const found = FindValue(handle, keyPath);
    if (!found || found->GetKind() != PropertyListValue::Kind::String) {
        value = defaultValue;
        return 1;
    }
    value = found->GetText();
    return Result::OK;
}

TQResult IniFileStore::SetString(Handle handle, std::string const& keyPath, std::string const& value)
{
    // The text is checked only for an open handle, so a bad handle still reaches Store and gets
    // Result::InvalidArgument.
    if (Find(handle) && !IsStorableText(value))
        return Refuse("the text for \"" + keyPath + "\" cannot be stored in a property list");
    return Store(handle, keyPath, PropertyListValue::MakeString(value));
}

TQResult IniFileStore::CountEntries(Handle handle, std::string const& keyPath, PropertyListValue::Kind kind,
                                    std::int32_t& count) const
{
    if (!Find(handle))
        return Result::InvalidArgument;
    PropertyListValue const* const found = FindValue(handle, keyPath);
    // The kind must match the one asked for, so GetKeyCount on an array gives 0 with result 1.
    if (!found || found->GetKind() != kind) {
        count = 0;
        return 1;
    }
    // The kind has already matched, so this picks arrays for GetArrayCount and dictionaries for
    // GetKeyCount.
    std::size_t const entries = found->IsArray() ? found->GetArray().size() : found->GetDictionary().size();
    count = static_cast<std::int32_t>(entries);
    return Result::OK;
}

TQResult IniFileStore::GetKeyCount(Handle handle, std::string const& keyPath, std::int32_t& count) const
{
    return CountEntries(handle, keyPath, PropertyListValue::Kind::Dictionary, count);
}

TQResult IniFileStore::GetArrayCount(Handle handle, std::string const& keyPath, std::int32_t& count) const
{
    return CountEntries(handle, keyPath, PropertyListValue::Kind::Array, count);
}

TQResult IniFileStore::GetKeyNameAt(Handle handle, std::string const&, std::int32_t, std::string& name) const
{
    if (!Find(handle))
        return Result::InvalidArgument;
    // Checks only the handle; any path or index gives an empty name and NotImplemented.
    name.clear();
    return Result::NotImplemented;
}

TQResult IniFileStore::GetArrayItemAt(Handle handle, std::string const&, std::int32_t, std::string& item) const
{
    if (!Find(handle))
        return Result::InvalidArgument;
    item.clear();
    return Result::NotImplemented;
}

TQResult IniFileStore::NotImplementedSetter(Handle handle, std::string const& keyPath)
{
    TQResult const refused = RefuseUnstorableKeyPath(handle, keyPath);
    // Uses the setters' checks, so a bad handle or key path fails as it would for a real setter,
    // before NotImplemented is reported.
    return refused != Result::OK ? refused : Result::NotImplemented;
}

TQResult IniFileStore::SetArrayCount(Handle handle, std::string const& keyPath, std::int32_t)
{
    return NotImplementedSetter(handle, keyPath);
}

TQResult IniFileStore::SetArrayItemAt(Handle handle, std::string const& keyPath, std::int32_t, std::string const&)
{
    return NotImplementedSetter(handle, keyPath);
}

TQResult IniFileStore::RemoveArrayItemAt(Handle handle, std::string const& keyPath, std::int32_t)
{
    return NotImplementedSetter(handle, keyPath);
}

}  // namespace TQ
