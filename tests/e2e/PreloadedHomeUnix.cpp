// Preloaded with the fake hidapi under a program of an end-to-end run or a benchmark: the
// program's own entry of the password database names the folder in $E2E_USER_HOME as the
// user's home folder. The program keeps its one-instance lock in the home folder of that entry,
// whatever $HOME says, so without this every run on the machine (of every test process, and
// a user's real program) would share one lock; with it, each run keeps its lock in a folder of
// its own test. Nothing of this is in the program: a normal start's home folder is the
// password database's alone.
#include <cstdlib>
#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include "tests/e2e/PreloadedDevice.h"

extern "C" int getpwuid_r(uid_t uid, passwd* entry, char* buffer, size_t size, passwd** result)
{
    using Lookup = int (*)(uid_t, passwd*, char*, size_t, passwd**);
    static Lookup const real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getpwuid_r"));
    int const error = real(uid, entry, buffer, size, result);
    char const* const home = std::getenv(e2e::kUserHomeVariable);
    if (error == 0 && *result && home && uid == getuid())
        entry->pw_dir = const_cast<char*>(home);
    return error;
}
