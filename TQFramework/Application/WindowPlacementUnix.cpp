/*
 * Saves and restores the main window's bounds as four 16-bit integers in a property-list
 * preferences file under the user's configuration folder. PreferencesPath builds the file's
 * location from the vendor and product names. Save reads the existing dictionary, replaces only
 * the four bound entries, and writes the whole file back. Restore succeeds only when all four
 * entries are integers in 16-bit range.
 */
#include "TQFramework/Application/WindowPlacementUnix.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "TQFramework/Application/ApplicationServicesUnix.h"
#include "TQFramework/IniFileManager/PropertyListReader.h"
#include "TQFramework/IniFileManager/PropertyListWriter.h"
#include "TQFramework/IniFileManager/SettingsFileAccess.h"
#include "TQFramework/Utilities/Storage/TQFile.h"

namespace TQ::WindowPlacement {

namespace {

constexpr char kTop[] = "Main Window Top";
constexpr char kBottom[] = "Main Window Bottom";
constexpr char kLeft[] = "Main Window Left";
constexpr char kRight[] = "Main Window Right";
constexpr char kPreferencesFile[] = "Preferences.plist";

std::string ConfigHome()
{
    // A non-empty XDG_CONFIG_HOME wins. Otherwise HOME plus "/.config" is used, and with no HOME
    // the result is "/.config".
    char const* const config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config)
        return config;
    char const* const home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

// The file's dictionary in `root`, empty when there is no file; false with the reason when
// something is there that cannot be read as a dictionary.
bool ReadPreferences(std::string const& path, PropertyListValue& root, std::string& reason)
{
    std::string bytes;
    switch (SettingsFileAccess::ReadWholeFile(path, bytes, reason)) {
    case SettingsFileAccess::ReadOutcome::Missing: root = PropertyListValue(); return true;
    case SettingsFileAccess::ReadOutcome::Failed: return false;
    case SettingsFileAccess::ReadOutcome::Read: break;
    }
    // The parser's reason is prefixed with the path, so the caller can tell which file failed.
    if (!ReadPropertyList(bytes, root, reason)) {
        reason = path + ": not a property list: " + reason;
        return false;
    }
    if (!root.IsDictionary()) {
        reason = path + ": no dictionary at the top";
        return false;
    }
    return true;
}

bool ReadInt16(PropertyListValue::Dictionary const& values, char const* key, long& out)
{
    // Rejects an entry that is missing, is not an integer, or lies outside -32768..32767; 40000,
    // for example, makes Restore fail.
    auto const found = values.find(key);
    if (found == values.end() || found->second.GetKind() != PropertyListValue::Kind::Integer)
        return false;
    std::int64_t const number = found->second.GetInteger();
    if (number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max())
        return false;
    out = static_cast<long>(number);
    return true;
}

PropertyListValue Int16Value(long number)
{
    // Bounds are stored as 16-bit integers, matching the range that ReadInt16 accepts back.
    return PropertyListValue::MakeInteger(static_cast<std::int16_t>(number));
}

}  // namespace

std::string PreferencesPath()
{
    // Example: with a config home of "/home/u/.config", the path is
    // "/home/u/.config/<vendor>/<product>/Preferences.plist", where vendor and product are made
    // into legal file names first.
    return ConfigHome() + "/" + File::MakeLegalFileName(UnixServices::VendorString()).Narrow() + "/" +
           File::MakeLegalFileName(UnixServices::ProductString()).Narrow() + "/" + kPreferencesFile;
}

bool Save(std::string const& path, LTRB_Rect const& bounds, std::string& reason)
{
    // A file that cannot be read is left as it is: written over, it would lose all else it holds.
    PropertyListValue root;
    if (!ReadPreferences(path, root, reason))
        return false;
    PropertyListValue::Dictionary& values = root.GetDictionary();
    values[kTop] = Int16Value(bounds.top);
    values[kBottom] = Int16Value(bounds.bottom);
    values[kLeft] = Int16Value(bounds.left);
    values[kRight] = Int16Value(bounds.right);
    // The folder is created before writing, so a first save into a folder that does not yet exist
    // can succeed.
    std::string const folder = path.substr(0, path.rfind('/'));
    if (!folder.empty())
        File::CreateFolder(folder.c_str());
    return SettingsFileAccess::ReplaceWholeFile(path, WritePropertyList(root), reason);
}

bool Restore(std::string const& path, LTRB_Rect& bounds)
{
    PropertyListValue root;
    std::string reason;
    // The reason is dropped, and any read failure returns false with bounds untouched.
    if (!ReadPreferences(path, root, reason))
        return false;
    long top = 0, bottom = 0, left = 0, right = 0;
    PropertyListValue::Dictionary const& values = root.GetDictionary();
    // The bounds are only written once all four entries have been read, so a file holding some of
    // them leaves the caller's bounds as they were.
    if (!ReadInt16(values, kTop, top) || !ReadInt16(values, kBottom, bottom) || !ReadInt16(values, kLeft, left) ||
        !ReadInt16(values, kRight, right))
        return false;
    bounds.left = static_cast<std::int32_t>(left);
    bounds.top = static_cast<std::int32_t>(top);
    bounds.right = static_cast<std::int32_t>(right);
    bounds.bottom = static_cast<std::int32_t>(bottom);
    return true;
}

}  // namespace TQ::WindowPlacement
