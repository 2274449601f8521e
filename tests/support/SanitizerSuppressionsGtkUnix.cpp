// Linked into the test programs that open GTK; the sanitizers read these functions when they
// start.

// The caches that fontconfig, Pango and GIO keep for the whole process are never freed and
// are no leak of ours.
extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libgio-2.0.so\n";
}

// GLib, GIO and Pango synchronise their worker threads (the file chooser's folder loading,
// font loading) with futexes and atomics that the uninstrumented libraries hide from the
// thread sanitizer, which then sees races inside them. The shell itself runs on one thread,
// so the order in which GLib's type system takes its own locks while the shell registers
// its types (a menu bar's actions) cannot deadlock.
extern "C" char const* __tsan_default_suppressions()
{
    return "deadlock:libglib-2.0.so\n"
           "deadlock:libgobject-2.0.so\n"
           "race:libglib-2.0.so\n"
           "race:libgobject-2.0.so\n"
           "race:libgio-2.0.so\n"
           "race:libgtk-3.so\n"
           "race:libgdk-3.so\n"
           "race:libpangoft2-1.0.so\n"
           "race:libfontconfig.so\n";
}
