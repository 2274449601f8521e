#include "TQFramework/Application/PrivateFolderUnix.h"

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "TQFramework/Platform/Unix/SystemFailure.h"

namespace TQ::PrivateFolder {

namespace {

constexpr char kCacheFolder[] = ".cache";
constexpr mode_t kNewFolderMode = 0700;

// Who may own a folder on the way and which rights it may not give.
struct Rule {
    bool rootMayOwn;
    mode_t forbidden;
};
// The home folder and ".cache": nobody else may change their entries.
constexpr Rule kParentRule{true, S_IWGRP | S_IWOTH};
// The folder itself: nobody else may even look in.
constexpr Rule kOwnRule{false, S_IRWXG | S_IRWXO};

// Empty when the opened folder `fd` keeps the rule; else why not.
std::string Breach(int fd, std::string const& path, Rule rule)
{
    struct stat status {};
    if (fstat(fd, &status) != 0)
        return Platform::SystemFailure("the folder " + path + " cannot be examined", errno);
    if (!S_ISDIR(status.st_mode))
        return path + " is no folder";
    if (status.st_uid != getuid() && !(rule.rootMayOwn && status.st_uid == 0))
        return "the folder " + path + " belongs to another user";
    if ((status.st_mode & rule.forbidden) != 0)
        return "other users have rights to the folder " + path;
    return std::string();
}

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
    failure = Breach(fd, path, rule);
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
    int const homeFd = Checked(open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), home, kParentRule, failure);
    if (homeFd < 0) {
        if (failure.empty())
            failure = Platform::SystemFailure("the home folder " + home + " could not be opened", errno);
        return -1;
    }
    std::string const cachePath = home + "/" + kCacheFolder;
    int const cacheFd = Checked(OpenOrMake(homeFd, kCacheFolder, cachePath, failure), cachePath, kParentRule, failure);
    close(homeFd);
    if (cacheFd < 0)
        return -1;
    std::string const path = PathOf(home, name);
    int const fd = Checked(OpenOrMake(cacheFd, name.c_str(), path, failure), path, kOwnRule, failure);
    close(cacheFd);
    return fd;
}

}  // namespace TQ::PrivateFolder
