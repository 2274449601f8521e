#include "TQFramework/IniFileManager/SettingsFileAccess.h"

#include <exception>

#include "TQFramework/Utilities/Storage/TQFile.h"

namespace TQ::SettingsFileAccess {
namespace {
// Settings are a few keys; anything larger is not a settings file worth holding in memory.
constexpr unsigned long kMaxFileBytes = 16ul * 1024 * 1024;
}  // namespace

ReadOutcome ReadWholeFile(std::string const& path, std::string& bytes, std::string& reason)
{
    StringT<> const filePath(path.c_str());
    if (!File::PathExists(filePath))
        return ReadOutcome::Missing;
    try {
        File file(filePath, StringT<>(), File::MODE_READ);
        unsigned long const length = file.GetLength();
        if (length > kMaxFileBytes) {
            reason = path + ": larger than a settings file can be";
            return ReadOutcome::Failed;
        }
        bytes.assign(length, '\0');
        if (length > 0 && file.Read(bytes.data(), length, 0) != length) {
            reason = path + ": shorter than its length";
            return ReadOutcome::Failed;
        }
        return ReadOutcome::Read;
    } catch (std::exception const& e) {
        reason = path + ": " + e.what();
        return ReadOutcome::Failed;
    }
}

}  // namespace TQ::SettingsFileAccess
