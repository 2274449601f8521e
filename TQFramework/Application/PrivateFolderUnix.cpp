#include "TQFramework/Application/PrivateFolderUnix.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "TQFramework/Platform/Unix/Descriptor.h"
#include "TQFramework/Platform/Unix/SymbolicLinkLimit.h"
#include "TQFramework/Platform/Unix/SystemFailure.h"

namespace TQ::PrivateFolder {

namespace {

using Platform::Descriptor;

constexpr char kCacheFolder[] = ".cache";
constexpr mode_t kNewFolderMode = 0700;
constexpr mode_t kWriteForOthers = S_IWGRP | S_IWOTH;

// Who may own a folder and which rights it may not give.
struct Rule {
    bool rootMayOwn;
    mode_t forbidden;
};
// The home folder and the folder that holds ours: nobody else may change their entries.
constexpr Rule kParentRule{true, kWriteForOthers};
// A folder on the way through symbolic links: its rights are judged with the entry taken next.
constexpr Rule kWayRule{true, 0};
// The folder itself: nobody else may even look in.
constexpr Rule kOwnRule{false, S_IRWXG | S_IRWXO};

// What was opened, what fstat said of it then, and its path for messages.
struct Entry {
    Descriptor fd;
    struct stat status;
    std::string path;
};

// Empty when `status` keeps the rule; else why not.
std::string Breach(struct stat const& status, std::string const& path, Rule rule)
{
    if (!S_ISDIR(status.st_mode))
        return path + " is no folder";
    if (status.st_uid != getuid() && !(rule.rootMayOwn && status.st_uid == 0))
        return "the folder " + path + " belongs to another user";
    if ((status.st_mode & rule.forbidden) != 0)
        return "other users have rights to the folder " + path;
    return std::string();
}

// Empty when nobody but the user and root can change what the entry `next` of `folder` is: the
// folder lets nobody else write, or it is sticky (an entry may be removed or renamed only by its
// owner or the folder's, here the user or root) and the entry is the user's.
std::string EntryBreach(Entry const& folder, Entry const& next)
{
    bool const sticky = (folder.status.st_mode & S_ISVTX) != 0;
    if ((folder.status.st_mode & kWriteForOthers) == 0 || (sticky && next.status.st_uid == getuid()))
        return std::string();
    if (sticky)
        return next.path + " is not the user's, in a folder where others may make entries";
    return "other users have rights to the folder " + folder.path;
}

// Opens `name` in the opened folder `parent` for the walk (O_PATH: search rights suffice) and
// examines what was opened.
std::optional<Entry> OpenEntry(int parent, char const* name, int flags, std::string path, std::string& failure)
{
    Entry entry{Descriptor(openat(parent, name, O_PATH | O_CLOEXEC | flags)), {}, std::move(path)};
    if (entry.fd.Get() < 0) {
        failure = Platform::SystemFailure(entry.path + " could not be opened", errno);
        return std::nullopt;
    }
    if (fstat(entry.fd.Get(), &entry.status) != 0) {
        failure = Platform::SystemFailure(entry.path + " cannot be examined", errno);
        return std::nullopt;
    }
    return entry;
}

std::string Join(std::string const& folder, std::string const& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The name of the folder that holds `path`, for messages.
std::string ParentPath(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::size_t const slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// Where the opened symbolic link `link` points; nothing, with the reason, when it cannot be read.
std::optional<std::string> Target(Entry const& link, std::string& failure)
{
    char target[PATH_MAX];
    ssize_t const length = readlinkat(link.fd.Get(), "", target, sizeof(target));
    if (length < 0)
        failure = Platform::SystemFailure("the symbolic link " + link.path + " cannot be read", errno);
    else if (length == 0)
        failure = "the symbolic link " + link.path + " is empty";
    else if (static_cast<std::size_t>(length) == sizeof(target))
        failure = "the target of the symbolic link " + link.path + " is too long";
    else
        return std::string(target, static_cast<std::size_t>(length));
    return std::nullopt;
}

// Goes from an opened, checked folder to the folder its entry is or leads to, through chains of
// symbolic links (absolute targets from the root, relative ones from the folder of the link)
// and ".." as the kernel resolves them, on descriptors alone: each step is opened with openat
// without following a link and judged by fstat of what was opened, so nothing can be swapped
// between a check and the next step.
class Walk {
public:
    explicit Walk(Entry start) { mChain.push_back(std::move(start)); }

    // The folder `name` leads to when every step keeps the rules; else an empty descriptor and
    // the reason in `failure`.
    Descriptor Follow(std::string const& name, std::string& failure)
    {
        std::string const start = Join(mChain.back().path, name);
        mParts.push_back(name);
        bool followed = true;
        while (followed && !mParts.empty()) {
            std::string const part = std::move(mParts.back());
            mParts.pop_back();
            followed = part.empty() || part == "." ? true : part == ".." ? Up(failure) : Down(part, failure);
        }
        if (followed)
            failure = Breach(mChain.back().status, mChain.back().path, kParentRule);
        if (failure.empty())
            return std::move(mChain.back().fd);
        if (mLinks > 0)
            failure += " (on the way where " + start + " leads)";
        return Descriptor();
    }

private:
    // ".." of the folder reached: the folder before it on the way, or above the start its parent.
    bool Up(std::string& failure)
    {
        if (mChain.size() > 1) {
            mChain.pop_back();
            return true;
        }
        std::optional<Entry> parent =
            OpenEntry(mChain.back().fd.Get(), "..", O_DIRECTORY, ParentPath(mChain.back().path), failure);
        mChain.clear();
        return parent && Enter(std::move(*parent), failure);
    }

    bool Down(std::string const& part, std::string& failure)
    {
        std::optional<Entry> next =
            OpenEntry(mChain.back().fd.Get(), part.c_str(), O_NOFOLLOW, Join(mChain.back().path, part), failure);
        if (!next)
            return false;
        failure = EntryBreach(mChain.back(), *next);
        if (!failure.empty())
            return false;
        return S_ISLNK(next->status.st_mode) ? FollowLink(*next, failure) : Enter(std::move(*next), failure);
    }

    bool Enter(Entry folder, std::string& failure)
    {
        failure = Breach(folder.status, folder.path, kWayRule);
        if (!failure.empty())
            return false;
        mChain.push_back(std::move(folder));
        return true;
    }

    bool FollowLink(Entry const& link, std::string& failure)
    {
        if (++mLinks > Platform::kMaxSymbolicLinks) {
            failure = link.path + " is one of more than " + std::to_string(Platform::kMaxSymbolicLinks) +
                      " symbolic links that follow one another: a loop";
            return false;
        }
        std::optional<std::string> const target = Target(link, failure);
        if (!target)
            return false;
        std::string const& path = *target;
        PutBeforeTheRest(path);
        if (path[0] != '/')
            return true;
        std::optional<Entry> root = OpenEntry(AT_FDCWD, "/", O_DIRECTORY, "/", failure);
        mChain.clear();
        return root && Enter(std::move(*root), failure);
    }

    // The parts of `path` go before those still to go.
    void PutBeforeTheRest(std::string const& path)
    {
        std::vector<std::string> parts;
        for (std::size_t begin = 0, end = 0; end != std::string::npos; begin = end + 1) {
            end = path.find('/', begin);
            parts.push_back(path.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        }
        mParts.insert(mParts.end(), parts.rbegin(), parts.rend());
    }

    // The folders reached, each opened from the one before it (the first: the start, its parent or the root).
    std::vector<Entry> mChain;
    // The parts of the way still to go, the next last.
    std::vector<std::string> mParts;
    int mLinks = 0;
};

// Opens `name` in the opened folder `parent`, made when missing, never through a symbolic link.
int OpenOrMake(int parent, char const* name, std::string const& path, std::string& failure)
{
    if (mkdirat(parent, name, kNewFolderMode) != 0 && errno != EEXIST) {
        failure = Platform::SystemFailure("the folder " + path + " could not be made", errno);
        return -1;
    }
    int const fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        failure = errno == ELOOP ? path + " is a symbolic link"
                                 : Platform::SystemFailure("the folder " + path + " could not be opened", errno);
    return fd;
}

// `fd` when the folder keeps the rule; else the folder is closed, the reason kept and -1.
int Checked(int fd, std::string const& path, Rule rule, std::string& failure)
{
    if (fd < 0)
        return -1;
    struct stat status {};
    failure = fstat(fd, &status) != 0 ? Platform::SystemFailure("the folder " + path + " cannot be examined", errno)
                                      : Breach(status, path, rule);
    if (failure.empty())
        return fd;
    close(fd);
    return -1;
}

}  // namespace

std::string UserHome()
{
    long const suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return found && found->pw_dir ? found->pw_dir : std::string();
}

std::string PathOf(std::string const& home, std::string const& name)
{
    return home + "/" + kCacheFolder + "/" + name;
}

int Open(std::string const& home, std::string const& name, std::string& failure)
{
    failure.clear();
    if (home.empty() || home[0] != '/') {
        failure = "the user has no home folder to keep the lock in";
        return -1;
    }
    // The home folder's own path is the administrator's: links on the way to it are followed.
    Entry homeFolder{Descriptor(open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), {}, home};
    if (homeFolder.fd.Get() < 0 || fstat(homeFolder.fd.Get(), &homeFolder.status) != 0) {
        failure = Platform::SystemFailure("the home folder " + home + " could not be opened", errno);
        return -1;
    }
    failure = Breach(homeFolder.status, home, kParentRule);
    if (!failure.empty())
        return -1;
    if (mkdirat(homeFolder.fd.Get(), kCacheFolder, kNewFolderMode) != 0 && errno != EEXIST) {
        failure = Platform::SystemFailure("the folder " + home + "/" + kCacheFolder + " could not be made", errno);
        return -1;
    }
    Descriptor const cache = Walk(std::move(homeFolder)).Follow(kCacheFolder, failure);
    if (cache.Get() < 0)
        return -1;
    std::string const path = PathOf(home, name);
    return Checked(OpenOrMake(cache.Get(), name.c_str(), path, failure), path, kOwnRule, failure);
}

}  // namespace TQ::PrivateFolder
