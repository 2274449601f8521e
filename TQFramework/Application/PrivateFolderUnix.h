// A folder of the user's own for things another local user must not make, change or replace
// (the one-instance lock): "<home>/.cache/<name>", where <home> is the user's home folder as
// the password database names it.
//
// Why there: the home folder is the one place every start of one user finds in the same spot,
// whatever its environment says ($HOME, $XDG_RUNTIME_DIR and $XDG_CACHE_HOME may differ between
// two starts), and that exists for headless, cron and root runs too. /run/user/<uid> exists
// only during a login session, so a lock there would need a second place for the other starts,
// and a start during a session would take another lock than one outside it; a folder in /tmp
// or any folder open to others can be made first by another user.
//
// How it is checked: the home folder must belong to the user or to root and be writable by
// neither its group nor others; ".cache" the same; the folder itself must be the user's with
// no rights for group or others. Below the home folder nothing is followed through a symbolic
// link and every check is made on the opened folder, not on its name, so nothing can be
// swapped between the check and the use. Whatever fails the checks could only have been made
// by the user or by root: another user has no way to make the folder unusable or to point
// it elsewhere.
#pragma once

#include <string>

namespace TQ::PrivateFolder {

// The user's home folder from the password database (for getuid()), never from $HOME; empty
// when the user has no entry.
std::string UserHome();

// Opens "<home>/.cache/<name>", making the folders that are missing with mode 0700: a
// descriptor of the folder (the caller closes it), or -1 with the reason in `failure`.
int Open(std::string const& home, std::string const& name, std::string& failure);

// The path Open opens, for names of files in it and for messages.
std::string PathOf(std::string const& home, std::string const& name);

}  // namespace TQ::PrivateFolder
