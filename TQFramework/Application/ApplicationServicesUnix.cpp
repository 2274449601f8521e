/*
 * Implements the Linux application services, which mostly forward to the free UnixServices
 * functions so that the shell can ask for folders, names, the locale and alerts before the
 * application object exists. Helpers in the anonymous namespace read the environment,
 * /proc/self/exe, the monotonic clock, GTK settings and fontconfig. Calls that need a display
 * first ask GtkSession::Open and fall back to stderr, zero or a failure without one. The object
 * keeps its own state: the clock stamp and accumulated seconds, the cursor display count, and a
 * settings manager made on first request.
 */
#include "TQFramework/Application/ApplicationServicesUnix.h"

#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <gtk/gtk.h>
#include <string>
#include <time.h>
#include <unistd.h>

#include "TQFramework/Application/GtkSessionUnix.h"
#include "TQFramework/Application/LocaleUnix.h"
#include "TQFramework/Application/ThemeCursorsUnix.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/System/InputTypes.h"
#include "TQFramework/Utilities/Storage/TQFile.h"

namespace TQ {

namespace {

// Response ids of the message box's buttons, which are also its results.
constexpr long kButtonOK = 1;
constexpr long kButtonCancel = 2;

// GTK's own default when no display gives a setting.
constexpr char kDefaultInterfaceFont[] = "Sans 10";

// An unset variable and an empty one both give "", so callers treat them alike.
std::string Environment(char const* name)
{
    char const* const value = std::getenv(name);
    return value ? value : "";
}

std::string WithoutTrailingSlashes(std::string path)
{
    // The size check keeps a lone root: "/opt/data//" becomes "/opt/data", while "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string ProgramFolder()
{
    // readlink writes no terminating null, so the length it returns sets the size; a result that
    // fills the whole 4096-byte buffer may be cut short and is refused with an empty path.
    std::string path(4096, '\0');
    ssize_t const length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return std::string();
    path.resize(static_cast<std::size_t>(length));
    // Drops the file name: "/opt/app/bin/prog" gives "/opt/app/bin".
    return path.substr(0, path.rfind('/'));
}

std::string SharedDataFolder()
{
    std::string const dirs = Environment("XDG_DATA_DIRS");
    // Only the first entry counts: "/usr/share:/opt/share" gives "/usr/share"; an unset variable
    // or a leading colon leaves it empty and selects "/usr/local/share".
    std::string const first = dirs.substr(0, dirs.find(':'));
    return first.empty() ? "/usr/local/share" : WithoutTrailingSlashes(first);
}

std::string UserDataFolder()
{
    std::string const home = Environment("XDG_DATA_HOME");
    return home.empty() ? Environment("HOME") + "/.local/share" : WithoutTrailingSlashes(home);
}

std::uint32_t MonotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds are combined in 64 bits before the cast, which keeps the low 32
    // bits, so the value wraps about every 49.7 days.
    return static_cast<std::uint32_t>(static_cast<unsigned long long>(now.tv_sec) * 1000u +
                                      static_cast<unsigned long long>(now.tv_nsec) / 1000000u);
}

GdkDevice* Pointer()
{
    // A null device tells the mouse calls that no display is open, and each of them picks its own
    // fallback.
    if (!GtkSession::Open())
        return nullptr;
    return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
}

std::string InterfaceFontName()
{
    if (!GtkSession::Open())
        return kDefaultInterfaceFont;
    gchar* name = nullptr;
    // The property comes back as a newly allocated copy, released by g_free below; g_free accepts
    // null.
    g_object_get(gtk_settings_get_default(), "gtk-font-name", &name, nullptr);
    std::string const result = name ? name : kDefaultInterfaceFont;
    g_free(name);
    return result;
}

// The family fontconfig gives for the family asked in the language asked; empty when none.
std::string MatchedFamily(char const* family, char const* language)
{
    FcPattern* const pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<FcChar8 const*>(family));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<FcChar8 const*>(language));
    // The configuration and default substitutions fill the pattern out before matching, so
    // FcFontMatch answers with an installed family close to the one asked for.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* const match = FcFontMatch(nullptr, pattern, &result);
    std::string matched;
    FcChar8* name = nullptr;
    // The family string belongs to the match, so it is copied into the std::string before the
    // match is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        matched = reinterpret_cast<char const*>(name);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return matched;
}

void WriteMessageToStderr(StringT<> const& text, StringT<> const& caption)
{
    std::fprintf(stderr, "%s: %s\n", caption.CStr(), text.CStr());
}

}  // namespace

StringT<> UnixServices::VendorString()
{
    return TQ_BUILD_VENDOR;
}

StringT<> UnixServices::ProductString()
{
    return TQ_BUILD_PRODUCT;
}

StringT<> UnixServices::Folder(int folderId)
{
    // Appends the vendor and product as legal folder names and creates that folder; the outcome of
    // CreateFolder is not checked, and the path is returned either way.
    auto const dataFolder = [](std::string const& base) {
        StringT<> const folder = StringT<>(base.c_str()) + "/" + File::MakeLegalFileName(VendorString()) + "/" +
                                 File::MakeLegalFileName(ProductString());
        File::CreateFolder(folder);
        return folder;
    };
    switch (folderId) {
    // When ProgramFolder fails, id 0 gives "" and id 1 gives "/../Resources".
    case 0: return ProgramFolder().c_str();
    case 1: return StringT<>(ProgramFolder().c_str()) + "/../Resources";
    case 2: return dataFolder(SharedDataFolder());
    case 3: return dataFolder(UserDataFolder());
    case 4: return Environment("HOME").c_str();
    default: TQ_THROW(OutOfRange, "Unknown Path ID.");
    }
}

unsigned long UnixServices::Locale()
{
    return Locale::LanguageId(Locale::MessagesLocale());
}

long UnixServices::ShowMessageBox(StringT<> const& text, StringT<> const& caption, MessageBoxType type)
{
    // Any of the low four bits adds Cancel: type 1 gives OK and Cancel, type 0 only OK.
    bool const withCancel = (type & 15) != 0;
    if (!GtkSession::Open()) {
        WriteMessageToStderr(text, caption);
        return kButtonOK;
    }
    GtkWidget* const dialog =
        gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE, "%s", caption.CStr());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", text.CStr());
    if (withCancel)
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_Cancel", kButtonCancel);
    gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", kButtonOK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), kButtonOK);
    // Runs a nested loop until a response; closing the window yields some other response, which
    // the fallback below turns into Cancel or OK.
    gint const response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    if (response == kButtonOK || response == kButtonCancel)
        return response;
    return withCancel ? kButtonCancel : kButtonOK;
}

LApplicationServicesUnix::LApplicationServicesUnix(RCPtr<LControlFactory> const& controlFactory,
                                                   RCPtr<LStringTable> const& frameworkStrings,
                                                   StringT<> const& commandLine)
    : LFrameworkApp(controlFactory, frameworkStrings, commandLine), mTimeStamp(MonotonicMilliseconds())
{}

StringT<> LApplicationServicesUnix::GetVendorString() const
{
    return UnixServices::VendorString();
}

StringT<> LApplicationServicesUnix::GetProductString() const
{
    return UnixServices::ProductString();
}

StringT<> LApplicationServicesUnix::GetProductVersion() const
{
    return TQ_BUILD_VERSION;
}

StringT<> LApplicationServicesUnix::GetAppName() const
{
    return GetProductString();
}

unsigned long LApplicationServicesUnix::GetLocale() const
{
    return UnixServices::Locale();
}

TQResult LApplicationServicesUnix::GetSystemFont(StringT<>& faceName, float& size, int& style) const
{
    faceName.Clear();
    size = 0.0f;
    style = 0;
    // The description is freed at the end whatever the outcome, after the family has been used; a
    // family that is not given falls back to "Sans".
    PangoFontDescription* const description = pango_font_description_from_string(InterfaceFontName().c_str());
    char const* const family = pango_font_description_get_family(description);
    int const pangoSize = pango_font_description_get_size(description);
    // An absolute size is in pixels of 96 per inch, a point being 1/72 inch.
    float const points = static_cast<float>(pangoSize) / PANGO_SCALE *
                         (pango_font_description_get_size_is_absolute(description) ? 0.75f : 1.0f);
    std::string const matched =
        MatchedFamily(family ? family : "Sans", Locale::FontLanguage(Locale::MessagesLocale()).c_str());
    pango_font_description_free(description);
    // On failure the outputs stay as cleared above; style is 0 in both outcomes.
    if (matched.empty() || points <= 0.0f)
        return Result::Fail;
    faceName = matched.c_str();
    size = points;
    return Result::OK;
}

RectT<long> LApplicationServicesUnix::GetDesktopRect() const
{
    return GtkSession::WorkArea();
}

StringT<> LApplicationServicesUnix::GetFolder(int folderId) const
{
    return UnixServices::Folder(folderId);
}

double LApplicationServicesUnix::GetSystemTime()
{
    std::uint32_t const now = static_cast<std::uint32_t>(GetSystemTimeMSecs());
    // The unsigned difference read as signed survives the wrap: a stamp of 0xFFFFFF00 and a now of
    // 0x00000064 give 0x164, so 356 ms adds 0.356 s.
    mElapsedSeconds += static_cast<std::int32_t>(now - mTimeStamp) / 1000.0;
    mTimeStamp = now;
    return mElapsedSeconds;
}

unsigned long LApplicationServicesUnix::GetSystemTimeMSecs()
{
    return MonotonicMilliseconds();
}

TQResult LApplicationServicesUnix::GetSystemDateTime(DateTime& dateTime)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    // The real-time clock's seconds are converted in the local time zone; the milliseconds come
    // from its nanosecond part.
    localtime_r(&now.tv_sec, &local);
    dateTime.year = local.tm_year + 1900;
    dateTime.month = local.tm_mon + 1;
    // tm_wday counts Sunday as 0, so Sunday becomes 7 and Monday stays 1.
    dateTime.dayOfWeek = local.tm_wday == 0 ? 7 : local.tm_wday;
    dateTime.day = local.tm_mday;
    dateTime.hour = local.tm_hour;
    dateTime.minute = local.tm_min;
    dateTime.second = local.tm_sec;
    dateTime.milliseconds = static_cast<int>(now.tv_nsec / 1000000);
    return Result::OK;
}

TQResult LApplicationServicesUnix::GetKeyState(VirtualKey, bool&, bool&) const
{
    return Result::OK;
}

long LApplicationServicesUnix::MessageBox(StringT<> const& text, StringT<> const& caption, MessageBoxType type) const
{
    return UnixServices::ShowMessageBox(text, caption, type);
}

unsigned long LApplicationServicesUnix::GetCursorHandle(StringT<> const& name)
{
    return ThemeCursors::IdOfName(name);
}

long LApplicationServicesUnix::ShowMouseCursor(bool show)
{
    // The count changes even without a display, so shows and hides stay balanced for a later
    // session.
    mCursorDisplayCount += show ? 1 : -1;
    if (!GtkSession::Open())
        return mCursorDisplayCount;
    GdkCursor* const none =
        mCursorDisplayCount < 0 ? gdk_cursor_new_from_name(gdk_display_get_default(), "none") : nullptr;
    GList* const toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
        if (GdkWindow* const window = gtk_widget_get_window(GTK_WIDGET(item->data)))
            gdk_window_set_cursor(window, none);
    }
    // Only the list is freed here; the windows stay.
    g_list_free(toplevels);
    if (none)
        g_object_unref(none);
    return mCursorDisplayCount;
}

TQResult LApplicationServicesUnix::SetMousePosition(PointT<long> const& point) const
{
    GdkDevice* const pointer = Pointer();
    if (!pointer)
        return Result::Fail;
    gdk_device_warp(pointer, gdk_screen_get_default(), static_cast<gint>(point.x), static_cast<gint>(point.y));
    // Flushing sends the warp to the display server now instead of with the next batch of
    // requests.
    gdk_display_flush(gdk_display_get_default());
    return Result::OK;
}

PointT<long> LApplicationServicesUnix::GetMousePosition() const
{
    GdkDevice* const pointer = Pointer();
    if (!pointer)
        return PointT<long>();
    gint x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    return PointT<long>(x, y);
}

unsigned long LApplicationServicesUnix::GetMouseButtonsState() const
{
    GdkDevice* const pointer = Pointer();
    if (!pointer)
        return 0;
    GdkModifierType mask = static_cast<GdkModifierType>(0);
    // Only the three button bits of the modifier mask are read; the other held keys are dropped.
    gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &mask);
    return ((mask & GDK_BUTTON1_MASK) ? MouseButtons::Left : 0) |
           ((mask & GDK_BUTTON2_MASK) ? MouseButtons::Middle : 0) |
           ((mask & GDK_BUTTON3_MASK) ? MouseButtons::Right : 0);
}

unsigned long LApplicationServicesUnix::LoadCursor(short) const
{
    std::fputs("LoadCursor unimplemented\n", stderr);
    return 0;
}

LIniFileManager& LApplicationServicesUnix::GetTheIniFileManager()
{
    // The first request creates the manager and initialises it with an empty string; later calls
    // return the same object.
    if (!mIniFileManager) {
        mIniFileManager = LIniFileManager::Create();
        mIniFileManager->Initialize(StringT<>());
    }
    return *mIniFileManager;
}

}  // namespace TQ
