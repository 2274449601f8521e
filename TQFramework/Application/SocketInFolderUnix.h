// The address of a Unix stream socket that is a file in an opened folder, whatever the length of
// the folder's path.
//
// An address holds a path of at most 107 bytes (sockaddr_un), and a home folder's path alone may
// be longer. So the address names the folder by its descriptor, "/proc/self/fd/<descriptor>/<name>":
// the kernel follows that link to the opened folder itself, so a bind makes the socket in that
// folder and a connect reaches the one in it, however long its path. It is also the very folder
// that was opened and checked, never what lies at its path by the time of the bind or the
// connect. Without /proc (a chroot or a container that does not mount it) the address is the
// folder's path, when it fits.
#pragma once

#include <string>
#include <sys/un.h>

namespace TQ {

struct SocketInFolder {
    // An open descriptor of the folder, kept open as long as the address is used.
    int folder = -1;
    // The folder's path: for messages, and the address without /proc.
    std::string folderPath;
    // The socket's name in the folder.
    std::string name;

    // The socket's path, for messages.
    std::string Path() const { return folderPath + "/" + name; }
};

// The address of `place`; false, with the reason in `failure`, when no address can name it.
bool MakeSocketAddress(SocketInFolder const& place, sockaddr_un& address, std::string& failure);
// The same with `procFolder` in place of "/proc" (tests).
bool MakeSocketAddress(SocketInFolder const& place, std::string const& procFolder, sockaddr_un& address,
                       std::string& failure);

}  // namespace TQ
