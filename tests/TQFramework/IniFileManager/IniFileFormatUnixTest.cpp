// What the Linux build writes, read by an independent reader (Python's plistlib), the
// 32-bit limit of stored numbers where `long` has 64 bits, the permissions a rewrite keeps, and
// a FIFO in the place of a settings file.
#include <cstdio>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "TQFramework/IniFileManager/IniFileManager.h"
#include "TQFramework/Utilities/Storage/StringT.h"
#include "tests/support/TempFolder.h"

namespace Result = TQ::Result;

namespace {

// A file as an earlier version left it: a bare dictionary with no XML prolog, holding the
// Application key and a 0_9_0 section with an array, a boolean and a real that a rewrite must
// carry over unchanged.
constexpr char kEarlierVersion[] =
    "<dict><key>Application</key><string>RavikUpdater</string><key>0_9_0</key><dict><key>list</key>"
    "<array><string>a</string><integer>2</integer></array><key>flag</key><true/><key>ratio</key><real>0.5</real>"
    "</dict></dict>";

// Runs the command and returns what it printed.
std::string Output(std::string const& command)
{
    // The deleter closes the pipe with pclose, which also waits for the command. If popen failed,
    // the loop never reads and the output stays empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    // Reads until fread returns 0 at the end of the output, appending exactly the n bytes of each
    // chunk.
    for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        out.append(buffer, n);
    return out;
}

TQ::StringT<> WriteText(TempFolder const& folder, char const* name, std::string const& text)
{
    return folder.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(IniFileFormatUnixTest, PythonPlistlibReadsWhatIsWritten)
{
    TempFolder const folder;
    TQ::StringT<> const path = WriteText(folder, "AppSettings.ini", kEarlierVersion);
    TQ::RCPtr<TQ::LIniFileManager> manager = TQ::LIniFileManager::Create();
    int handle = 0;
    // The product is given in capitals while the file holds it in mixed case, and the open still
    // succeeds.
    ASSERT_EQ(manager->OpenIniFile(path, "1.0.0", "RAVIKUPDATER", handle), Result::OK);
    // The smallest 32-bit int, spelled -2147483647 - 1 because 2147483648 alone does not fit int
    // before negation. plistlib must read it back as -2147483648.
    EXPECT_EQ(manager->SetIniValueInt(handle, "CurrentSkinIndex", -2147483647 - 1), Result::OK);
    EXPECT_EQ(
        manager->SetIniValueStr(handle, "FirmwareLastFolderPath", "/home/dj/Fw & <Tools>\r\n\xC3\xA9\xF0\x9F\x8E\xA7"),
        Result::OK);
    // The empty segment between the two dots becomes a key that is the empty string, so the JSON
    // nests deck, a, "" and b.
    EXPECT_EQ(manager->SetIniValueStr(handle, "deck.a..b", ""), Result::OK);
    EXPECT_EQ(manager->CloseIniFile(handle, true), Result::OK);

    std::string const script =
        "import json, plistlib, sys\n"
        "print(json.dumps(plistlib.load(open(sys.argv[1], 'rb')), sort_keys=True, ensure_ascii=True))\n";
    // The script goes in double quotes and the path in single quotes for the shell. sort_keys
    // makes the expected text independent of the order in which the file stores keys.
    std::string const json = Output("python3 -c \"" + script + "\" '" + path.Narrow() + "'");
    EXPECT_EQ(json, "{\"0_9_0\": {\"flag\": true, \"list\": [\"a\", 2], \"ratio\": 0.5}, "
                    "\"1_0_0\": {\"CurrentSkinIndex\": -2147483648, "
                    "\"FirmwareLastFolderPath\": \"/home/dj/Fw & <Tools>\\r\\n\\u00e9\\ud83c\\udfa7\", "
                    "\"deck\": {\"a\": {\"\": {\"b\": \"\"}}}}, \"Application\": \"RavikUpdater\"}\n");
}

TEST(IniFileFormatUnixTest, NumbersBeyondThirtyTwoBitsAreNotStored)
{
    TempFolder const folder;
    TQ::RCPtr<TQ::LIniFileManager> manager = TQ::LIniFileManager::Create();
    int handle = 0;
    ASSERT_EQ(manager->OpenIniFile(folder.PathOf("x.ini"), "1.0.0", "RavikUpdater", handle), Result::OK);
    // 2147483648 and -2147483649 are one past each end of the 32-bit range. With a 64-bit long
    // they reach the setter intact and must be refused with Fail.
    EXPECT_EQ(manager->SetIniValueInt(handle, "n", 2147483648L), Result::Fail);
    EXPECT_EQ(manager->SetIniValueInt(handle, "n", -2147483649L), Result::Fail);
    // An unknown handle answers InvalidArgument even though the value is also out of range.
    EXPECT_EQ(manager->SetIniValueInt(handle + 1, "n", 2147483648L), Result::InvalidArgument);
    long value = 0;
    // Nothing was stored under n, so the read answers 1 and returns the 2^40 default whole, which
    // shows the default is not cut to 32 bits.
    EXPECT_EQ(manager->GetIniValueInt(handle, "n", 1L << 40, value), 1);
    EXPECT_EQ(value, 1L << 40);
}

TEST(IniFileFormatUnixTest, RewriteKeepsThePermissionsOfTheFileItReplaces)
{
    for (mode_t const mode : {0600, 0640, 0664}) {
        SCOPED_TRACE(mode);
        TempFolder const folder;
        TQ::StringT<> const path = WriteText(folder, "UserSettings.ini", kEarlierVersion);
        // The mode is set after the file is written, so the test's umask cannot change it.
        ASSERT_EQ(chmod(path.Narrow().c_str(), mode), 0);
        TQ::RCPtr<TQ::LIniFileManager> manager = TQ::LIniFileManager::Create();
        int handle = 0;
        ASSERT_EQ(manager->OpenIniFile(path, "1.0.0", "RavikUpdater", handle), Result::OK);
        EXPECT_EQ(manager->SetIniValueInt(handle, "CurrentSkinIndex", 1), Result::OK);
        EXPECT_EQ(manager->CloseIniFile(handle, true), Result::OK);
        struct stat written {};
        ASSERT_EQ(stat(path.Narrow().c_str(), &written), 0);
        // Masking with 07777 drops the file-type bits of st_mode and keeps the permission, setuid,
        // setgid and sticky bits.
        EXPECT_EQ(written.st_mode & 07777, mode);
    }
}

// Opening a FIFO for reading would wait for a writer: start-up would hang with the settings.
TEST(IniFileFormatUnixTest, FifoInThePlaceOfASettingsFileIsRefusedAtOnce)
{
    TempFolder const folder;
    TQ::StringT<> const path = folder.PathOf("UserSettings.ini");
    ASSERT_EQ(mkfifo(path.Narrow().c_str(), 0600), 0);
    TQ::RCPtr<TQ::LIniFileManager> manager = TQ::LIniFileManager::Create();
    int handle = 0;
    EXPECT_EQ(manager->OpenIniFile(path, "1.0.0", "RavikUpdater", handle), Result::Fail);
    // The handle stays 0, so a caller cannot mistake the refusal for an open file.
    EXPECT_EQ(handle, 0);
}

}  // namespace
