// Linked into the test programs that open GTK: the caches that fontconfig, Pango and GIO keep
// for the whole process are never freed and are no leak of ours. The sanitizer reads this
// function when it starts.
extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libgio-2.0.so\n";
}
