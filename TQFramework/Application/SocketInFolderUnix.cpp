#include "TQFramework/Application/SocketInFolderUnix.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>

namespace TQ {

namespace {

constexpr char kProcFolder[] = "/proc";

bool Fill(std::string const& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Whether `link` leads to the folder open as `folder`: false where /proc is not mounted, or is
// something else.
bool LeadsTo(std::string const& link, int folder)
{
    struct stat viaLink {
    }, opened{};
    return stat(link.c_str(), &viaLink) == 0 && fstat(folder, &opened) == 0 && viaLink.st_dev == opened.st_dev &&
           viaLink.st_ino == opened.st_ino;
}

}  // namespace

bool MakeSocketAddress(SocketInFolder const& place, sockaddr_un& address, std::string& failure)
{
    return MakeSocketAddress(place, kProcFolder, address, failure);
}

bool MakeSocketAddress(SocketInFolder const& place, std::string const& procFolder, sockaddr_un& address,
                       std::string& failure)
{
    std::string const folderLink = procFolder + "/self/fd/" + std::to_string(place.folder);
    if (LeadsTo(folderLink, place.folder) && Fill(folderLink + "/" + place.name, address))
        return true;
    // Only without /proc: the path is looked up again at the bind or the connect, which still
    // reaches the checked folder unless the user or root moved it meanwhile (PrivateFolderUnix.h).
    if (Fill(place.Path(), address))
        return true;
    failure = "the socket " + place.Path() + " has no address: its path is too long, and " + procFolder +
              " does not lead to its folder";
    return false;
}

}  // namespace TQ
