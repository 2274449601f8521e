// The one-instance lock of the Linux shell: who holds it, that it goes with its holder however
// the holder ends, and what reaches the first instance of a handed-over command line. flock
// locks belong to an open file, so two objects of one process stand for two starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TQFramework/Application/SingleInstanceUnix.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using TQ::SingleInstanceUnix;
using Claim = SingleInstanceUnix::Claim;

class SingleInstance : public ::testing::Test {
protected:
    std::string Folder() const { return (mTemp.Path() / "Ravik_Flashwright").string(); }

    // Runs the second start's hand-over on a thread while the default GLib context serves the
    // first; what the first received, if anything.
    std::optional<std::string> HandOver(std::string const& commandLine, bool& taken)
    {
        std::optional<std::string> received;
        SingleInstanceUnix first(Folder());
        EXPECT_EQ(first.ClaimFirstInstance([&](TQ::StringT<> const& line) { received = line.Narrow(); }), Claim::First);
        EXPECT_EQ(first.GetFailure(), "");
        auto second = std::async(std::launch::async, [&] {
            SingleInstanceUnix instance(Folder());
            EXPECT_EQ(instance.ClaimFirstInstance(nullptr), Claim::Second);
            return instance.HandOverToFirstInstance(TQ::StringT<>(commandLine.c_str()));
        });
        while (second.wait_for(0s) != std::future_status::ready)
            g_main_context_iteration(nullptr, FALSE);
        taken = second.get();
        return received;
    }

    TempFolder mTemp;
};

TEST_F(SingleInstance, TheFirstHoldsTheLockUntilItGoesAndASecondFindsIt)
{
    {
        SingleInstanceUnix first(Folder());
        ASSERT_EQ(first.ClaimFirstInstance(nullptr), Claim::First);
        SingleInstanceUnix second(Folder());
        EXPECT_EQ(second.ClaimFirstInstance(nullptr), Claim::Second);
        struct stat status {};
        ASSERT_EQ(stat(Folder().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
    }
    SingleInstanceUnix next(Folder());
    EXPECT_EQ(next.ClaimFirstInstance(nullptr), Claim::First);
}

// A holder killed outright removes nothing: the kernel still lets the lock go with it.
TEST_F(SingleInstance, AKilledHolderLeavesTheLockFree)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t const child = fork();
    if (child == 0) {
        SingleInstanceUnix holder(Folder());
        char const claimed = holder.ClaimFirstInstance(nullptr) == Claim::First ? '1' : '0';
        (void)!write(ready[1], &claimed, 1);
        pause();
        _exit(0);
    }
    char claimed = 0;
    ASSERT_EQ(read(ready[0], &claimed, 1), 1);
    ASSERT_EQ(claimed, '1');
    {
        SingleInstanceUnix second(Folder());
        EXPECT_EQ(second.ClaimFirstInstance(nullptr), Claim::Second);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    SingleInstanceUnix next(Folder());
    EXPECT_EQ(next.ClaimFirstInstance(nullptr), Claim::First);
}

TEST_F(SingleInstance, TheCommandLineReachesTheFirstAsSentOrMadeValid)
{
    struct Case {
        char const* name;
        std::string sent;
        std::optional<std::string> received;
    };
    Case const cases[] = {
        {"plain", "/opt/RavikUpdater \"-ABSOLUTE_FIRMWARE_FILE_PATH=/a b.bin\" -SILENT",
         "/opt/RavikUpdater \"-ABSOLUTE_FIRMWARE_FILE_PATH=/a b.bin\" -SILENT"},
        {"not UTF-8", "a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"empty", "", ""},
        {"at the limit", std::string(SingleInstanceUnix::kMaxCommandLineBytes, 'x'),
         std::string(SingleInstanceUnix::kMaxCommandLineBytes, 'x')},
        {"past the limit", std::string(SingleInstanceUnix::kMaxCommandLineBytes + 1, 'x'), std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        bool taken = false;
        EXPECT_EQ(HandOver(c.sent, taken), c.received);
        EXPECT_EQ(taken, c.received.has_value());
    }
}

// A first instance that runs no main loop (a silent run) never answers: the second gives up
// after its wait, and the lock still stops it.
TEST_F(SingleInstance, ASecondGivesUpOnAFirstThatDoesNotServe)
{
    SingleInstanceUnix first(Folder());
    ASSERT_EQ(first.ClaimFirstInstance([](TQ::StringT<> const&) { ADD_FAILURE() << "served"; }), Claim::First);
    SingleInstanceUnix second(Folder());
    ASSERT_EQ(second.ClaimFirstInstance(nullptr), Claim::Second);
    auto const started = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.HandOverToFirstInstance(TQ::StringT<>("line"), 200ms));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_NE(second.GetFailure(), "");
}

// A socket left behind by a holder that died is replaced by the next first instance.
TEST_F(SingleInstance, AStaleSocketIsReplaced)
{
    std::filesystem::create_directories(Folder());
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
    { std::ofstream(Folder() + "/socket") << "left over"; }
    bool taken = false;
    EXPECT_EQ(HandOver("line", taken), std::optional<std::string>("line"));
    EXPECT_TRUE(taken);
}

TEST_F(SingleInstance, AFolderOthersMayEnterIsRefused)
{
    std::filesystem::create_directories(Folder());
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    SingleInstanceUnix instance(Folder());
    EXPECT_EQ(instance.ClaimFirstInstance(nullptr), Claim::Failed);
    EXPECT_NE(instance.GetFailure().find(Folder()), std::string::npos) << instance.GetFailure();
}

TEST_F(SingleInstance, TheFolderIsUnderTheRunTimeFolderElseTheCacheFolder)
{
    struct Case {
        char const* runtime;
        char const* cache;
        char const* home;
        char const* folder;
    };
    Case const cases[] = {
        {"/run/user/1000", "/c", "/h", "/run/user/1000/Ravik_Flashwright"},
        {nullptr, "/c", "/h", "/c/Ravik_Flashwright"},
        {"", nullptr, "/h", "/h/.cache/Ravik_Flashwright"},
        {"relative", "relative", "/h", "/h/.cache/Ravik_Flashwright"},
        {nullptr, nullptr, nullptr, ""},
    };
    auto const set = [](char const* name, char const* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    auto const saved = [](char const* name) {
        char const* const value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    std::optional<std::string> const runtime = saved("XDG_RUNTIME_DIR"), cache = saved("XDG_CACHE_HOME"),
                                     home = saved("HOME");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.folder);
        set("XDG_RUNTIME_DIR", c.runtime);
        set("XDG_CACHE_HOME", c.cache);
        set("HOME", c.home);
        EXPECT_EQ(SingleInstanceUnix::FolderFor(TQ::StringT<>("Ravik_Flashwright")), c.folder);
    }
    set("XDG_RUNTIME_DIR", runtime ? runtime->c_str() : nullptr);
    set("XDG_CACHE_HOME", cache ? cache->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
