// A program run as a separate process for an end-to-end test under Windows: arguments, the
// test's environment with some variables set or replaced, an end awaited with a limit.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ChildProcess {
public:
    using Environment = std::vector<std::pair<std::wstring, std::wstring>>;

    // Starts `program` with `arguments`; Started() tells whether it did.
    ChildProcess(std::filesystem::path const& program, std::vector<std::wstring> const& arguments,
                 Environment const& environment);
    // Ends a process still running.
    ~ChildProcess();
    ChildProcess(ChildProcess const&) = delete;
    ChildProcess& operator=(ChildProcess const&) = delete;

    bool Started() const { return mProcess != nullptr; }
    DWORD Id() const { return mId; }
    // The exit code as the program returned it; nothing when it still runs after `limit`.
    std::optional<int> Wait(std::chrono::milliseconds limit);
    bool Running();

private:
    HANDLE mProcess = nullptr;
    DWORD mId = 0;
};

// The folder or file of the build tree (a path of the machine running wine) as a Windows path.
std::filesystem::path HostPath(char const* path);
