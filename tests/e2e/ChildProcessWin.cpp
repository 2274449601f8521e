/*
 * Starts a program with CreateProcessW and keeps its process handle, through which Wait, Running
 * and the destructor learn of its end. The child's environment is the test's own, read with
 * GetEnvironmentStringsW, merged with the requested changes in a map that ignores case, and
 * written out as a double-terminated block. HostPath turns a path of the machine running the test
 * into the drive path under which Wine shows it.
 */
#include "tests/e2e/ChildProcessWin.h"

#include <algorithm>
#include <cwctype>
#include <map>

namespace {

// Compares names by their upper-case letters, so a change to Path replaces an inherited PATH
// rather than adding a second entry.
struct CaseInsensitiveLess {
    bool operator()(std::wstring const& a, std::wstring const& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](wchar_t x, wchar_t y) { return std::towupper(x) < std::towupper(y); });
    }
};

// The test's own environment with `changes` applied, as the block CreateProcessW takes.
std::wstring EnvironmentBlock(ChildProcess::Environment const& changes)
{
    std::map<std::wstring, std::wstring, CaseInsensitiveLess> variables;
    wchar_t* const own = GetEnvironmentStringsW();
    for (wchar_t const* entry = own; *entry; entry += std::wcslen(entry) + 1) {
        std::wstring const text(entry);
        std::size_t const equals = text.find(L'=', 1);  // names like "=C:" begin with one
        if (equals != std::wstring::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    FreeEnvironmentStringsW(own);
    for (auto const& [name, value] : changes)
        variables[name] = value;
    std::wstring block;
    for (auto const& [name, value] : variables)
        block += name + L"=" + value + L'\0';
    // Each entry ends in a null character, and one more null character ends the block.
    return block + L'\0';
}

std::wstring Quoted(std::wstring const& argument)
{
    // Only an argument containing a space is wrapped in double quotes; any other goes as it is.
    return argument.find(L' ') == std::wstring::npos ? argument : L"\"" + argument + L"\"";
}

}  // namespace

ChildProcess::ChildProcess(std::filesystem::path const& program, std::vector<std::wstring> const& arguments,
                           Environment const& environment)
{
    std::wstring commandLine = Quoted(program.wstring());
    for (std::wstring const& argument : arguments)
        commandLine += L" " + Quoted(argument);
    std::wstring block = EnvironmentBlock(environment);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring const folder = program.parent_path().wstring();
    // CreateProcessW takes a writable command-line buffer, hence data(), and the child starts in
    // the program's own folder. On failure mProcess stays null, which Started, Wait and the
    // destructor check.
    if (!CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, block.data(), folder.c_str(), &startup, &process))
        return;
    CloseHandle(process.hThread);
    mProcess = process.hProcess;
    mId = process.dwProcessId;
}

ChildProcess::~ChildProcess()
{
    if (!mProcess)
        return;
    if (Running()) {
        // The process is ended with exit code 0 and given up to 5 s to go before its handle is
        // closed.
        TerminateProcess(mProcess, 0);
        WaitForSingleObject(mProcess, 5000);
    }
    CloseHandle(mProcess);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit)
{
    // The limit is passed as DWORD milliseconds; a timeout or a missing process gives nothing.
    if (!mProcess || WaitForSingleObject(mProcess, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(mProcess, &code);
    return static_cast<int>(code);
}

bool ChildProcess::Running() { return mProcess && WaitForSingleObject(mProcess, 0) == WAIT_TIMEOUT; }

std::filesystem::path HostPath(char const* path)
{
    // Wine's drive Z: is the host's root.
    std::filesystem::path windowsPath = std::filesystem::path(L"Z:\\") / std::filesystem::path(path).relative_path();
    return windowsPath.make_preferred();
}
