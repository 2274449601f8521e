// The one-instance lock of the Linux shell: who holds it, where it lies and what is refused
// there, that it goes with its holder however the holder ends, and what reaches the first
// instance of a handed-over command line, however slow or many the clients are. flock locks
// belong to an open file, so two objects of one process stand for two starts. The tests keep
// the lock in a home folder of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "TQFramework/Application/SingleInstanceUnix.h"
#include "tests/support/NestedPath.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using TQ::CommandLineHandOverUnix;
using TQ::SingleInstanceUnix;
using Claim = SingleInstanceUnix::Claim;
using Clock = std::chrono::steady_clock;

constexpr char kName[] = "Ravik_Flashwright";
// A user id that is not the test's: the owner of what "another user" made.
constexpr uid_t kOtherUser = 65534;

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(Home());
        fs::permissions(Home(), fs::perms::owner_all);
    }

    // The home folder is `home` from now on.
    void MoveHome(fs::path home)
    {
        mHome = std::move(home);
        SetUp();
    }

    fs::path Home() const { return mHome; }
    fs::path Cache() const { return Home() / ".cache"; }
    fs::path Folder() const { return Cache() / kName; }
    fs::path Beside(char const* name) const { return mTemp.Path() / name; }

    // The test's folder with nothing but a fresh home folder in it.
    void Afresh()
    {
        fs::permissions(mTemp.Path(), fs::perms::owner_all);
        for (auto const& entry : fs::directory_iterator(mTemp.Path()))
            fs::remove_all(entry.path());
        SetUp();
    }

    // A folder closed to others.
    static void Made(fs::path const& path)
    {
        fs::create_directories(path);
        fs::permissions(path, fs::perms::owner_all);
    }
    // A folder shared as /tmp is: all may make entries, only an entry's owner may remove it.
    static void Shared(fs::path const& path)
    {
        fs::create_directories(path);
        fs::permissions(path, fs::perms::all | fs::perms::sticky_bit);
    }

    SingleInstanceUnix Instance(std::chrono::milliseconds handOverTime = SingleInstanceUnix::kHandOverTime) const
    {
        return SingleInstanceUnix(Home().string(), TQ::StringT<>(kName), handOverTime);
    }

    // The first instance, serving; what it receives goes to mReceived.
    std::unique_ptr<SingleInstanceUnix> ServingFirst(std::chrono::milliseconds handOverTime)
    {
        auto first = std::make_unique<SingleInstanceUnix>(Home().string(), TQ::StringT<>(kName), handOverTime);
        EXPECT_EQ(first->ClaimFirstInstance([this](TQ::StringT<> const& line) { mReceived.push_back(line.Narrow()); }),
                  Claim::First);
        EXPECT_EQ(first->GetFailure(), "");
        return first;
    }

    // A second start's hand-over, run on a thread.
    std::future<bool> HandOverLater(std::string const& commandLine)
    {
        return std::async(std::launch::async, [this, commandLine] {
            SingleInstanceUnix instance = Instance();
            EXPECT_EQ(instance.ClaimFirstInstance(nullptr), Claim::Second);
            return instance.HandOverToFirstInstance(TQ::StringT<>(commandLine.c_str()));
        });
    }

    // Serves the default GLib context until `done` is ready; the longest single iteration.
    template <class T>
    static Clock::duration ServeUntil(std::future<T>& done)
    {
        Clock::duration longest{};
        while (done.wait_for(0s) != std::future_status::ready) {
            auto const started = Clock::now();
            g_main_context_iteration(nullptr, FALSE);
            longest = std::max(longest, Clock::now() - started);
        }
        return longest;
    }

    // A client of the socket that is no instance: connected, nothing sent.
    int Connect() const
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string const path = (Folder() / "socket").string();
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        int const fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr const*>(&address), sizeof(address)), 0) << strerror(errno);
        return fd;
    }

    TempFolder mTemp;
    fs::path mHome = mTemp.Path() / "home";
    std::vector<std::string> mReceived;
};

TEST_F(SingleInstance, TheFirstHoldsTheLockUntilItGoesAndASecondFindsIt)
{
    {
        SingleInstanceUnix first = Instance();
        ASSERT_EQ(first.ClaimFirstInstance(nullptr), Claim::First);
        SingleInstanceUnix second = Instance();
        EXPECT_EQ(second.ClaimFirstInstance(nullptr), Claim::Second);
        struct stat status {};
        ASSERT_EQ(stat(Folder().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        EXPECT_EQ(first.GetFolder(), Folder().string());
    }
    SingleInstanceUnix next = Instance();
    EXPECT_EQ(next.ClaimFirstInstance(nullptr), Claim::First);
}

// A holder killed outright removes nothing: the kernel still lets the lock go with it.
TEST_F(SingleInstance, AKilledHolderLeavesTheLockFree)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t const child = fork();
    if (child == 0) {
        SingleInstanceUnix holder = Instance();
        char const claimed = holder.ClaimFirstInstance(nullptr) == Claim::First ? '1' : '0';
        (void)!write(ready[1], &claimed, 1);
        pause();
        _exit(0);
    }
    char claimed = 0;
    ASSERT_EQ(read(ready[0], &claimed, 1), 1);
    ASSERT_EQ(claimed, '1');
    {
        SingleInstanceUnix second = Instance();
        EXPECT_EQ(second.ClaimFirstInstance(nullptr), Claim::Second);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    SingleInstanceUnix next = Instance();
    EXPECT_EQ(next.ClaimFirstInstance(nullptr), Claim::First);
}

// Two starts of one user find the same lock whatever their environments say: the place comes
// from the password database, not from $HOME or the XDG variables.
TEST_F(SingleInstance, ThePlaceIsTheUsersHomeWhateverTheEnvironmentSays)
{
    passwd const* const entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    std::string const expected = std::string(entry->pw_dir) + "/.cache/" + kName;
    struct Case {
        char const* runtime;
        char const* cache;
        char const* home;
    };
    Case const cases[] = {
        {nullptr, nullptr, nullptr},
        {"/run/user/1000", "/c", "/h"},
        {nullptr, "/tmp", "/h"},
        {"/tmp", nullptr, nullptr},
        {"relative", "relative", "relative"},
    };
    char const* const names[] = {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (char const* const value = std::getenv(names[i]))
            saved[i] = value;
    auto const set = [](char const* name, char const* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.runtime ? c.runtime : "-") + " " + (c.cache ? c.cache : "-") + " " +
                     (c.home ? c.home : "-"));
        set("XDG_RUNTIME_DIR", c.runtime);
        set("XDG_CACHE_HOME", c.cache);
        set("HOME", c.home);
        EXPECT_EQ(SingleInstanceUnix(TQ::StringT<>(kName)).GetFolder(), expected);
    }
    for (int i = 0; i < 3; ++i)
        set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

// Whether `reason` names `path` itself, not only something in it.
bool NamesWhole(std::string const& reason, std::string const& path)
{
    for (std::size_t at = reason.find(path); at != std::string::npos; at = reason.find(path, at + 1))
        if (at + path.size() == reason.size() || reason[at + path.size()] != '/')
            return true;
    return false;
}

// What is on the way to the lock must be the user's and closed to others; what is not is
// refused with its reason, never used. Only the user and root can make these in a home folder
// that is closed to others; the cases that need another owner need root to make them. A linked
// ".cache" is refused where its way leads through a folder another user could change, where it
// leads nowhere or in a loop.
TEST_F(SingleInstance, APlaceThatOthersCouldChangeIsRefusedWithItsReason)
{
    fs::path const home = Home(), cache = Cache(), folder = Folder(), lock = Folder() / "lock";
    fs::path const beside = Beside("cache"), shared = Beside("shared");
    auto const mode = [](fs::path const& path, fs::perms perms) { fs::permissions(path, perms); };
    auto const foreign = [](fs::path const& path) { ASSERT_EQ(lchown(path.c_str(), kOtherUser, kOtherUser), 0); };
    auto const linked = [&](fs::path const& link, fs::path const& target) {
        Made(link.parent_path());
        Made(target);
        fs::create_directory_symlink(target, link);
    };
    // ".cache" a link to `target` (made as `make` says) beside the home folder.
    auto const cacheTo = [&](fs::path const& target, std::function<void(fs::path const&)> const& make) {
        make(target);
        fs::create_directory_symlink(target, cache);
    };
    // Makes a folder in `parent`, then gives `parent` the rights `perms`.
    auto const madeIn = [&](fs::path const& parent, fs::perms perms) {
        return [=](fs::path const& target) {
            Made(target);
            fs::permissions(parent, perms);
        };
    };
    auto const nothing = [](fs::path const&) {};
    struct Case {
        char const* name;
        bool needsRoot;
        std::function<void()> prepare;
        fs::path named;  // in the reason
    };
    Case const cases[] = {
        {"folder others may enter", false, [&] { Made(folder); mode(folder, fs::perms::owner_all | fs::perms::others_exec); }, folder},
        {"folder open to all", false, [&] { Made(folder); mode(folder, fs::perms::all); }, folder},
        {"folder of another user", true, [&] { Made(folder); foreign(folder); }, folder},
        {"folder a symbolic link", false, [&] { linked(folder, home / "elsewhere"); }, folder},
        {".cache writable by its group", false, [&] { Made(cache); mode(cache, fs::perms::owner_all | fs::perms::group_all); }, cache},
        {".cache of another user", true, [&] { Made(cache); foreign(cache); }, cache},
        {"home writable by others", false, [&] { mode(home, fs::perms::all); }, home},
        {"home of another user", true, [&] { foreign(home); }, home},
        {"lock a symbolic link", false, [&] { Made(folder); std::ofstream(home / "target").put('x'); fs::create_symlink(home / "target", lock); }, lock},
        {"lock of another user", true, [&] { Made(folder); std::ofstream(lock).put('x'); foreign(lock); }, lock},
        {"link through a folder others may write", false,
         [&] { cacheTo(Beside("open") / "cache", madeIn(Beside("open"), fs::perms::all)); }, Beside("open")},
        {"link through a folder its group may write", false,
         [&] {
             cacheTo(Beside("group") / "cache", madeIn(Beside("group"), fs::perms::owner_all | fs::perms::group_all));
         },
         Beside("group")},
        {"link through a folder of another user", true,
         [&] { cacheTo(Beside("foreign") / "cache", Made); foreign(Beside("foreign")); }, Beside("foreign")},
        {"link to a folder of another user", true, [&] { cacheTo(beside, Made); foreign(beside); }, beside},
        {"link into a shared folder, to another user's folder", true,
         [&] { Shared(shared); cacheTo(shared / "theirs", Made); foreign(shared / "theirs"); }, shared / "theirs"},
        {"link into a shared folder, through another user's link", true,
         [&] {
             Shared(shared);
             Made(beside);
             fs::create_directory_symlink(beside, shared / "link");
             foreign(shared / "link");
             fs::create_directory_symlink(shared / "link", cache);
         },
         shared / "link"},
        {"link to a shared folder itself", false, [&] { cacheTo(shared, Shared); }, shared},
        {"link climbing above home into a folder others may write", false,
         [&] { Made(beside); mode(mTemp.Path(), fs::perms::all); fs::create_directory_symlink("../cache", cache); },
         mTemp.Path()},
        {"link in a loop", false,
         [&] { fs::create_directory_symlink("loop", Beside("loop")); cacheTo(Beside("loop"), nothing); },
         Beside("loop")},
        {"link to nothing", false, [&] { cacheTo(Beside("missing"), nothing); }, Beside("missing")},
        {"link to a file", false,
         [&] { std::ofstream(Beside("file")).put('x'); cacheTo(Beside("file"), nothing); }, Beside("file")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && getuid() != 0)
            continue;
        Afresh();
        c.prepare();
        SingleInstanceUnix instance = Instance();
        EXPECT_EQ(instance.ClaimFirstInstance(nullptr), Claim::Failed);
        EXPECT_TRUE(NamesWhole(instance.GetFailure(), c.named.string())) << instance.GetFailure();
    }
}

// A linked ".cache" (caches moved to another disk or to a tmpfs) is followed where no other user
// can change its way: through chains of links, absolute and relative, and into a shared sticky
// folder to a folder or link of the user's own. The lock lies where the links lead and keeps a
// second start out.
TEST_F(SingleInstance, ALinkedCacheIsFollowedWhereNoOtherUserCanChangeItsWay)
{
    fs::path const beside = Beside("cache"), links = Beside("links"), shared = Beside("shared");
    auto const cacheTo = [&](fs::path const& target) { fs::create_directory_symlink(target, Cache()); };
    struct Case {
        char const* name;
        std::function<void()> prepare;
        fs::path reached;  // where the lock folder is made
    };
    Case const cases[] = {
        {"to a folder beside the home", [&] { Made(beside); cacheTo(beside); }, beside},
        {"to a folder in the home", [&] { Made(Home() / "cache"); cacheTo(Home() / "cache"); }, Home() / "cache"},
        {"relative, above the home", [&] { Made(beside); cacheTo(".././/cache/"); }, beside},
        {"a chain: absolute, relative, relative above",
         [&] {
             Made(beside);
             Made(links);
             cacheTo(links / "first");
             fs::create_directory_symlink("second", links / "first");
             fs::create_directory_symlink("../cache", links / "second");
         },
         beside},
        {"into a shared folder, to a folder of the user's own",
         [&] { Shared(shared); Made(shared / "mine"); cacheTo(shared / "mine"); }, shared / "mine"},
        {"into a shared folder, through a link of the user's own",
         [&] {
             Shared(shared);
             Made(beside);
             fs::create_directory_symlink(beside, shared / "link");
             cacheTo(shared / "link");
         },
         beside},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        c.prepare();
        SingleInstanceUnix first = Instance();
        ASSERT_EQ(first.ClaimFirstInstance(nullptr), Claim::First) << first.GetFailure();
        EXPECT_EQ(first.GetFailure(), "");
        SingleInstanceUnix second = Instance();
        EXPECT_EQ(second.ClaimFirstInstance(nullptr), Claim::Second) << second.GetFailure();
        struct stat status {};
        ASSERT_EQ(lstat((c.reached / kName).c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.reached / kName / "lock")));
    }
}

TEST_F(SingleInstance, TheCommandLineReachesTheFirstAsSentOrMadeValid)
{
    struct Case {
        char const* name;
        std::string sent;
        std::optional<std::string> received;
    };
    std::size_t const limit = CommandLineHandOverUnix::kMaxBytes;
    Case const cases[] = {
        {"plain", "/opt/RavikUpdater \"-ABSOLUTE_FIRMWARE_FILE_PATH=/a b.bin\" -SILENT",
         "/opt/RavikUpdater \"-ABSOLUTE_FIRMWARE_FILE_PATH=/a b.bin\" -SILENT"},
        {"not UTF-8", "a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"empty", "", ""},
        {"at the limit", std::string(limit, 'x'), std::string(limit, 'x')},
        {"past the limit", std::string(limit + 1, 'x'), std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        mReceived.clear();
        auto const first = ServingFirst(SingleInstanceUnix::kHandOverTime);
        std::future<bool> taken = HandOverLater(c.sent);
        ServeUntil(taken);
        EXPECT_EQ(taken.get(), c.received.has_value());
        EXPECT_EQ(mReceived, c.received ? std::vector<std::string>{*c.received} : std::vector<std::string>{});
    }
}

// However long the home folder's path, also past what a socket's address holds, the command line
// reaches the first instance; its socket lies in the lock folder while it serves, and goes with it.
TEST_F(SingleInstance, TheCommandLineReachesTheFirstWhateverTheHomeFoldersLength)
{
    std::size_t const longestAddress = sizeof(sockaddr_un::sun_path) - 1;
    for (std::size_t const length : {std::size_t{118}, 2 * longestAddress, 4 * longestAddress}) {
        SCOPED_TRACE(length);
        MoveHome(NestedPathOfLength(mTemp.Path(), length));
        ASSERT_GT((Folder() / "socket").string().size(), longestAddress);
        mReceived.clear();
        {
            auto const first = ServingFirst(SingleInstanceUnix::kHandOverTime);
            EXPECT_TRUE(fs::is_socket(Folder() / "socket"));
            std::future<bool> taken = HandOverLater("line");
            ServeUntil(taken);
            EXPECT_TRUE(taken.get());
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(Folder() / "socket"))) << "the socket was left behind";
        EXPECT_EQ(mReceived, std::vector<std::string>{"line"});
    }
}

// A first instance that runs no main loop (a silent run) never answers: each second gives up
// after its time, also when more of them come than the socket queues, and the lock still stops it.
TEST_F(SingleInstance, SecondsGiveUpOnAFirstThatDoesNotServe)
{
    auto first = std::make_unique<SingleInstanceUnix>(Home().string(), TQ::StringT<>(kName), SingleInstanceUnix::kHandOverTime);
    ASSERT_EQ(first->ClaimFirstInstance([](TQ::StringT<> const&) { ADD_FAILURE() << "served"; }), Claim::First);
    auto seconds = std::async(std::launch::async, [this] {
        for (int i = 0; i < CommandLineHandOverUnix::kMaxAtOnce + 3; ++i) {
            SingleInstanceUnix second = Instance(100ms);
            EXPECT_EQ(second.ClaimFirstInstance(nullptr), Claim::Second);
            EXPECT_FALSE(second.HandOverToFirstInstance(TQ::StringT<>("line")));
            EXPECT_NE(second.GetFailure(), "");
        }
    });
    EXPECT_EQ(seconds.wait_for(10s), std::future_status::ready) << "a second start waits on the first";
    first.reset();  // frees a second start still waiting
    seconds.wait();
}

// A socket left behind by a holder that died is replaced by the next first instance.
TEST_F(SingleInstance, AStaleSocketIsReplaced)
{
    fs::create_directories(Folder());
    fs::permissions(Folder(), fs::perms::owner_all);
    { std::ofstream(Folder() / "socket") << "left over"; }
    auto const first = ServingFirst(SingleInstanceUnix::kHandOverTime);
    std::future<bool> taken = HandOverLater("line");
    ServeUntil(taken);
    EXPECT_TRUE(taken.get());
    EXPECT_EQ(mReceived, std::vector<std::string>{"line"});
}

// A client that sends a byte now and then never ends its line: it is cut off at the first's
// hand-over time, and a second start's hand-over beside it is taken meanwhile.
TEST_F(SingleInstance, ATricklingClientIsCutOffAndAHandOverBesideItIsTaken)
{
    auto const first = ServingFirst(300ms);
    int const trickler = Connect();
    auto cutOff = std::async(std::launch::async, [trickler] {
        auto const end = Clock::now() + 5s;
        while (Clock::now() < end) {
            if (send(trickler, "x", 1, MSG_NOSIGNAL) != 1)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    });
    std::future<bool> taken = HandOverLater("line");
    ServeUntil(taken);
    EXPECT_TRUE(taken.get());
    ServeUntil(cutOff);
    EXPECT_TRUE(cutOff.get()) << "the trickling client was served to the end";
    close(trickler);
    EXPECT_EQ(mReceived, std::vector<std::string>{"line"});
}

// Many clients that connect and send nothing hold no iteration of the main loop: those past the
// few served at once are refused, the others cut off at the hand-over time; then a second start
// hands over as usual.
TEST_F(SingleInstance, ManySilentClientsDoNotHoldTheMainLoop)
{
    constexpr int kSilentClients = 40;
    auto const first = ServingFirst(200ms);
    auto allClosed = std::async(std::launch::async, [this] {
        std::vector<int> clients;
        for (int i = 0; i < kSilentClients; ++i)
            clients.push_back(Connect());
        int closed = 0;
        for (int fd : clients) {
            pollfd ready{fd, POLLIN, 0};
            char byte = 0;
            if (poll(&ready, 1, 5000) == 1 && recv(fd, &byte, 1, 0) == 0)
                ++closed;
            close(fd);
        }
        return closed;
    });
    Clock::duration const longest = ServeUntil(allClosed);
    EXPECT_EQ(allClosed.get(), kSilentClients);
    EXPECT_LT(longest, 100ms);
    std::future<bool> taken = HandOverLater("line");
    ServeUntil(taken);
    EXPECT_TRUE(taken.get());
    EXPECT_EQ(mReceived, std::vector<std::string>{"line"});
}

}  // namespace
