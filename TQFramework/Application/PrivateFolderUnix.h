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
// no rights for group or others. ".cache" may be a symbolic link (caches moved to another disk
// or to a tmpfs), or a chain of them, with absolute or relative targets and "..": it is followed
// step by step as the kernel follows it, at most 40 links (more are a loop). Every folder on
// the way must belong to the user or to root and let nobody else write in it, but for a sticky
// folder such as /tmp, where others may make entries yet remove or rename only their own: there
// the entry taken next must be the user's. The folder reached is held to the rule of ".cache",
// sticky or not, since whoever may make entries in it could make the user's folder first; a link
// that leads nowhere is refused (only a missing ".cache" itself is made). The folder itself and
// what is in it are never followed through a link. Every step is opened from the folder before
// it without following a link and checked on what was opened, not on its name, so nothing can
// be swapped between the check and the use.
//
// The home folder's own path is the administrator's (e.g. /home a link to /usr/home): the kernel
// follows links on the way to it and the folders above it are not checked, which would refuse
// sound set-ups (a home on a share mounted below a folder of a service's user). A ".." in a
// link that climbs above the home folder reaches its parent as it is and checks it as any
// folder on the way.
//
// Whatever fails the checks could only have been made by the user or by root, or, when the
// user's own link leads into a shared sticky folder, by another user who made the entry there
// first: another user has no way to point the folder elsewhere, and no other way to make it
// unusable.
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
