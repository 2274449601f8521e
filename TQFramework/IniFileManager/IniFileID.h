// The application's two settings files.
#pragma once

namespace TQ {

enum IniFileID {
    kAppSettingsIniFile = 0,   // "AppSettings.ini", shared by the machine's users
    kUserSettingsIniFile = 1,  // "UserSettings.ini", per user
};

}  // namespace TQ
