// A program run as a separate process for an end-to-end test: arguments, extra environment,
// standard output and error kept in files, an end awaited with a limit.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ChildProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Starts `program` with `arguments`; its output goes to files in `folder`.
    ChildProcess(std::filesystem::path const& program, std::vector<std::string> const& arguments,
                 Environment const& environment, std::filesystem::path const& folder);
    // Kills a process still running.
    ~ChildProcess();
    ChildProcess(ChildProcess const&) = delete;
    ChildProcess& operator=(ChildProcess const&) = delete;

    pid_t Pid() const { return mPid; }
    // The exit status (or 128 + the signal that ended it); nothing when the process still runs
    // after `limit`.
    std::optional<int> Wait(std::chrono::milliseconds limit);
    bool Running();
    void Signal(int signal) const;

    std::string Output() const;
    std::string Errors() const;

private:
    pid_t mPid = -1;
    std::optional<int> mStatus;
    std::filesystem::path mOutput;
    std::filesystem::path mErrors;
};

std::string ReadTextFile(std::filesystem::path const& path);
