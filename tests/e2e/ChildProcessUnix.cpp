/*
 * Starts a program with fork and execv, sends its standard output and error to per-run files, and
 * follows its end by polling waitpid without blocking. In the constructor the child redirects,
 * adjusts its environment and execs, while the parent only keeps the pid. Running reaps the child
 * and records its status once, and Wait and the destructor build on that.
 */
#include "tests/e2e/ChildProcessUnix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {
int StatusOf(int waited)
{
    if (WIFEXITED(waited))
        return WEXITSTATUS(waited);
    // A death by signal maps past the exit codes: SIGKILL (9) gives 137.
    return 128 + WTERMSIG(waited);
}

// The program's name and a number for each start, so that two runs never share a file.
std::string RunName(std::filesystem::path const& program)
{
    static int starts = 0;
    return program.filename().string() + "-" + std::to_string(++starts);
}

void Redirect(std::filesystem::path const& path, int target)
{
    int const fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, target);
        close(fd);
    }
}
}  // namespace

ChildProcess::ChildProcess(std::filesystem::path const& program, std::vector<std::string> const& arguments,
                           Environment const& environment, std::filesystem::path const& folder)
{
    std::string const run = RunName(program);
    mOutput = folder / ("stdout-" + run);
    mErrors = folder / ("stderr-" + run);
    mPid = fork();
    // The parent returns here, and so does a failed fork with -1; only the child goes on.
    if (mPid != 0)
        return;
    Redirect(mOutput, STDOUT_FILENO);
    Redirect(mErrors, STDERR_FILENO);
    for (auto const& [name, value] : environment) {
        // An empty value removes the variable from the child's environment instead of setting it
        // empty.
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string const& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit ends the child without flushing the stdio buffers it
    // copied from the parent.
    _exit(127);
}

ChildProcess::~ChildProcess()
{
    if (Running()) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }
}

bool ChildProcess::Running()
{
    // Once a status is recorded the child has been reaped, so waitpid is not asked again.
    if (mStatus || mPid <= 0)
        return false;
    int waited = 0;
    if (waitpid(mPid, &waited, WNOHANG) == mPid)
        mStatus = StatusOf(waited);
    return !mStatus;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit)
{
    auto const end = std::chrono::steady_clock::now() + limit;
    while (Running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return mStatus;
}

void ChildProcess::Signal(int signal) const { kill(mPid, signal); }

std::string ChildProcess::Output() const { return ReadTextFile(mOutput); }
std::string ChildProcess::Errors() const { return ReadTextFile(mErrors); }

std::string ReadTextFile(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
