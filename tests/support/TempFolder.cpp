/*
 * Creates a uniquely named folder under the system temporary folder and removes it with its
 * contents on destruction. Paths are handed out as framework strings converted from UTF-8.
 */
#include "tests/support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    // Apart across the test processes that ctest runs in parallel.
    static std::atomic<int> counter{0};
    // The random key separates processes, the steady-clock stamp separates runs, and the counter
    // separates folders made within one process.
    static unsigned const processKey = std::random_device{}();
    auto const stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    mPath = fs::temp_directory_path() / ("flashwright-test-" + std::to_string(processKey) + "-" + std::to_string(stamp) +
                                         "-" + std::to_string(counter++));
    fs::create_directories(mPath);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(mPath, ignored);
}

TQ::StringT<> TempFolder::ToString(fs::path const& path) { return TQ::StringT<>(path.u8string().c_str()); }

TQ::StringT<> TempFolder::PathOf(std::string const& name) const { return ToString(mPath / fs::u8path(name)); }

TQ::StringT<> TempFolder::Write(std::string const& name, std::vector<std::uint8_t> const& bytes) const
{
    fs::path const file = mPath / fs::u8path(name);
    // Creates parent folders so that names like "a/b.bin" work; an existing file is overwritten.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return ToString(file);
}
