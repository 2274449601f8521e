/*
 * Lists the "VKEY_" names of the virtual keys, partly as explicit rows and partly as counted
 * ranges such as digits, letters and F-keys. VisitVirtualKeyNames walks the rows and ranges in a
 * fixed order, prepends "VKEY_" to each name and passes the name, key and friendly name to the
 * callback. The order matters because CKeyUtils keeps only the first friendly name given for a
 * key.
 */
#include "TQFramework/System/VirtualKeyNames.h"

namespace TQ {
namespace {

struct Row {
    char const* name;
    VirtualKey key;
    char const* friendly;
};

// The keys below 48, in insertion order.
constexpr Row kLowKeys[] = {
    {"BACK", 8, ""},
    {"TAB", 9, ""},
    {"CLEAR", 12, "Clear"},
    {"RETURN", 13, "Return"},
    {"SHIFT", 16, "Shift"},
    {"CONTROL", 17, "Control"},
    {"MENU", 18, "Menu"},
    {"PAUSE", 19, "Pause"},
    {"CAPITAL", 20, "Capital"},
    {"KANA", 21, "Kana"},
    {"HANGEUL", 21, "Hangeul"},
    {"HANGUL", 21, "Hangul"},
    {"JUNJA", 23, "Junja"},
    {"FINAL", 24, "Final"},
    {"HANJA", 25, "Hanja"},
    {"KANJI", 25, "Kanji"},
    {"ESCAPE", 27, "Escape"},
    {"CONVERT", 28, "Convert"},
    {"NONCONVERT", 29, "Non-convert"},
    {"ACCEPT", 30, "Accept"},
    {"MODECHANGE", 31, "Mode Change"},
    {"SPACE", 32, "Space"},
    {"PAGEUP", 33, "Page Up"},
    {"PAGEDN", 34, "Page Down"},
    {"END", 35, "End"},
    {"HOME", 36, "Home"},
    {"LEFT", 37, "Left Arrow"},
    {"UP", 38, "Up Arrow"},
    {"RIGHT", 39, "Right Arrow"},
    {"DOWN", 40, "Down Arrow"},
    {"SELECT", 41, "Select"},
    {"PRINT", 42, "Print"},
    {"EXECUTE", 43, "Execute"},
    {"SNAPSHOT", 44, "Snapshot"},
    {"INSERT", 45, "Insert"},
    {"DELETE", 46, "Del"},
    {"HELP", 47, "Help"},
};

constexpr Row kWindowsKeys[] = {
    {"LWIN", 91, "Left Win"},
    {"RWIN", 92, "Right Win"},
    {"APPS", 93, "Apps"},
    {"SLEEP", 95, "Sleep"},
};

// The friendly names here are the operator signs themselves, so KeyCodeToFriendlyString shows
// MULTIPLY with Ctrl as "Ctrl+*".
constexpr Row kNumpadOperators[] = {
    {"MULTIPLY", 106, "*"}, {"ADD", 107, "+"},     {"SEPARATOR", 108, "Separator"},
    {"SUBTRACT", 109, "-"}, {"DECIMAL", 110, "."}, {"DIVIDE", 111, "/"},
};

// Key 146 appears twice. OEM_NEC_EQUAL comes first, so 146's friendly name is NEC Equal, and
// OEM_FJ_JISHO only adds a name for it.
constexpr Row kHighKeys[] = {
    {"NUMLOCK", 144, "Numlock"},
    {"SCROLL", 145, "Scroll"},
    {"OEM_NEC_EQUAL", 146, "NEC Equal"},
    {"OEM_FJ_JISHO", 146, "Jisho"},
    {"OEM_FJ_MASSHOU", 147, "Masshou"},
    {"OEM_FJ_TOUROKU", 148, "Touroku"},
    {"OEM_FJ_LOYA", 149, "Loya"},
    {"OEM_FJ_ROYA", 150, "Roya"},
    {"LSHIFT", 160, "Left Shift"},
    {"RSHIFT", 161, "Right Shift"},
    {"LCONTROL", 162, "Left Control"},
    {"RCONTROL", 163, "Right Control"},
    {"LMENU", 164, "Left Menu"},
    {"RMENU", 165, "Right Menu"},
    {"BROWSER_BACK", 166, "Browser Back"},
    {"BROWSER_FORWARD", 167, "Browser Forward"},
    {"BROWSER_REFRESH", 168, "Browser Refresh"},
    {"BROWSER_STOP", 169, "Browser Stop"},
    {"BROWSER_SEARCH", 170, "Browser Search"},
    {"BROWSER_FAVORITES", 171, "Browser Favorites"},
    {"BROWSER_HOME", 172, "Browser Home"},
    {"VOLUME_MUTE", 173, "Volume Mute"},
    {"VOLUME_DOWN", 174, "Volume Down"},
    {"VOLUME_UP", 175, "Volume Up"},
    {"MEDIA_NEXT_TRACK", 176, "Media Next Track"},
    {"MEDIA_PREV_TRACK", 177, "Media Prev Track"},
    {"MEDIA_STOP", 178, "Media Stop"},
    {"MEDIA_PLAY_PAUSE", 179, "Media Play Pause"},
    {"LAUNCH_MAIL", 180, "Launch Mail"},
    {"LAUNCH_MEDIA_SELECT", 181, "Launch Media Select"},
    {"LAUNCH_APP1", 182, "Launch App 1"},
    {"LAUNCH_APP2", 183, "Launch App 2"},
};

// A run of keys named by a common stem and a counter: "VKEY_F1" to "VKEY_F24" as "F1" to "F24".
struct Range {
    char const* namePrefix;
    char const* friendlyPrefix;
    VirtualKey first;
    int count;
    bool letters;  // the counter is 'A'.. instead of a number
    // The number the counter starts at when it is numeric; it is ignored when letters is set.
    int firstNumber;
};

// The i-th counter text. With letters it is 'A' + i, so i = 25 gives "Z". Otherwise it is
// firstNumber + i in decimal, so the F range, with firstNumber 1, gives "F1" at i = 0.
std::string Counter(Range const& range, int i)
{
    if (range.letters)
        return std::string(1, static_cast<char>('A' + i));
    return std::to_string(range.firstNumber + i);
}

}  // namespace

void VisitVirtualKeyNames(
    std::function<void(std::string const& name, VirtualKey key, std::string const& friendly)> const& visit)
{
    std::string const prefix = "VKEY_";
    auto const rows = [&](auto const& table) {
        for (Row const& row : table)
            visit(prefix + row.name, row.key, row.friendly);
    };
    auto const range = [&](Range const& r) {
        // The key and the counter advance together: the NUMPAD range at i = 3 gives
        // "VKEY_NUMPAD3", key 99, with friendly name "Numpad 3".
        for (int i = 0; i < r.count; ++i)
            visit(prefix + r.namePrefix + Counter(r, i), r.first + i, r.friendlyPrefix + Counter(r, i));
    };
    // The order below fixes which friendly name a key keeps, and it follows ascending key numbers
    // from table to table.
    rows(kLowKeys);
    // Digits: the names and friendly names are both "0" to "9", on keys 48 to 57, so "VKEY_5" is
    // key 53.
    range({"", "", 48, 10, false, 0});
    range({"", "", 65, 26, true, 0});
    rows(kWindowsKeys);
    range({"NUMPAD", "Numpad ", 96, 10, false, 0});
    rows(kNumpadOperators);
    // F1 to F24 on keys 112 to 135; firstNumber 1 makes key 112 "F1", not "F0".
    range({"F", "F", 112, 24, false, 1});
    rows(kHighKeys);
}

}  // namespace TQ
