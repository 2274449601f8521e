/*
 * Runs one Xvfb per process. The first Start forks it with a pipe end for -displayfd, reads back
 * the display number and sets DISPLAY; later calls return the first answer. Xdotool and Pump sync
 * GDK with the server so events reflect the server's state.
 */
#include "tests/support/PrivateDisplayUnix.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtk/gtk.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace PrivateDisplay {

namespace {

// The child's pid while a server runs, 0 otherwise; StopServer resets it, so a second stop does
// nothing.
pid_t gServer = 0;

void StopServer()
{
    if (gServer > 0) {
        kill(gServer, SIGTERM);
        waitpid(gServer, nullptr, 0);
        gServer = 0;
    }
}

// Starts Xvfb with -displayfd and reads the display number it writes once it listens.
bool StartServer(char const* screen)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    pid_t const child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        close(pipeEnds[0]);
        std::string const fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // Reached only when exec failed; _exit skips the parent's atexit handlers copied into the
        // child.
        _exit(127);
    }
    close(pipeEnds[1]);
    gServer = child;
    std::atexit(StopServer);
    std::string number;
    char c = 0;
    // An end of input before a newline (Xvfb gone or never started) leaves the number empty.
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (number.empty()) {
        StopServer();
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace

bool Start(char const* screen)
{
    static bool const started = StartServer(screen);
    return started;
}

bool Xdotool(std::string const& arguments)
{
    gdk_display_flush(gdk_display_get_default());
    bool const done = std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
    gdk_display_sync(gdk_display_get_default());
    return done;
}

void Pump()
{
    gdk_display_sync(gdk_display_get_default());
    for (int i = 0; i < 100 && g_main_context_pending(nullptr); ++i)
        g_main_context_iteration(nullptr, FALSE);
}

}  // namespace PrivateDisplay
