// The engine through the platform's real transport code against simulated devices.
#include "Flashwright/Engine/LUpdateEngine.h"

#include <filesystem>
#include <random>

#include "Flashwright/Engine/HID/rkhid/RequestMessages.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PlatformCommandLine.h"

namespace {

using String = TQ::StringT<>;
using Bytes = std::vector<std::uint8_t>;

class LUpdateEngineTest : public EngineFixture {};

TEST_F(LUpdateEngineTest, InitializeIsReadyForANewerFile)
{
    Plug(0x1002);
    // A device at 0x1002 and a file at 0x1003 give READY. A version shows as its top four bits,
    // then its low twelve bits in decimal, then 0, so 0x1002 reads 1.2.0.
    EXPECT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::READY);
    EXPECT_EQ(engine->GetDeviceName().Narrow(), "DJ-SIM");
    EXPECT_EQ(DeviceVersion(), "1.2.0");
    EXPECT_EQ(FileVersion(), "1.3.0");
    // No sleep was recorded, because the first search already found the device.
    EXPECT_TRUE(clock->sleeps.empty());
    EXPECT_EQ(engine->PrepareDevice(), TQ::Result::OK);
    EXPECT_FALSE(engine->IsUpdateInProcess());
    // Only the capability poll went to the device: report id 0, then FF F1 21 and zeros.
    auto const writes = bench.Writes();
    ASSERT_EQ(writes.size(), 1u);
    // 33 bytes: report id 0, then the 32-byte request.
    Bytes expected(33, 0);
    expected[1] = 0xFF, expected[2] = 0xF1, expected[3] = 0x21;
    EXPECT_EQ(writes[0], expected);
}

TEST_F(LUpdateEngineTest, InitializeWithoutDeviceSearchesTenTimesASecondApart)
{
    Plug(0x1002, 0x7777);  // same vendor, another product
    EXPECT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::DEVICE_NOT_FOUND);
    // Ten searches, each paired with a recorded sleep of 1000, end in DEVICE_NOT_FOUND, and
    // nothing is written.
    EXPECT_EQ(clock->sleeps, std::vector<std::uint32_t>(10, 1000));
    EXPECT_EQ(bench.Searches(), 10);
    EXPECT_TRUE(bench.Writes().empty());
    EXPECT_EQ(engine->PrepareDevice(), TQ::Result::Fail);
    // With no device found, PrepareDevice fails and the device version reads N/A.
    EXPECT_EQ(DeviceVersion(), "N/A");
}

TEST_F(LUpdateEngineTest, InitializeFindsTheMatchingOneOfSeveralDevices)
{
    auto other = Plug(0x1001, 0x0001);
    auto target = Plug(0x1002);
    auto another = Plug(0x1001, 0x0002);
    EXPECT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::READY);
    // Only the target device receives the capability poll; the two other devices are never written
    // to.
    EXPECT_EQ(target->Requests().size(), 1u);
    EXPECT_TRUE(other->Requests().empty());
    EXPECT_TRUE(another->Requests().empty());
}

TEST_F(LUpdateEngineTest, InitializeWhenTheDeviceIsUpToDate)
{
    Plug(0x1003);
    // Equal versions need no update.
    EXPECT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::UPDATE_NOT_NEEDED);
    // A second device at 0x2000 joins the first. Both are at or above the file's 0x1003, so a
    // fresh engine also finds no update needed.
    Plug(0x2000);
    EXPECT_EQ(NewEngine()->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::UPDATE_NOT_NEEDED);
}

// A bad firmware file is refused before the engine looks for, or writes to, any device.
class BadFirmwareFile : public LUpdateEngineTest {
protected:
    // Each call uses a fresh engine and expects both entry points to refuse the file. The bench
    // counts span the whole test, so one search or write in any earlier call also fails this
    // check.
    void ExpectRefused(String const& path, std::string const& what)
    {
        auto const fresh = NewEngine();
        EXPECT_EQ(fresh->Initialize(CommandLineFor(path)), LUpdateEngine::FIRMWARE_FILE_INVALID) << what;
        EXPECT_EQ(fresh->SetFirmwareFile(path), LUpdateEngine::FIRMWARE_FILE_INVALID) << what;
        EXPECT_EQ(fresh->GetDeviceName().Narrow(), "") << what;
        EXPECT_EQ(bench.Searches(), 0) << what;
        EXPECT_TRUE(bench.Writes().empty()) << what;
    }

    Bytes ValidFile()
    {
        // A 100-byte patterned image, wrapped with a name, the fixture's ids and version 0x1003.
        Bytes image(100);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(i ^ 0x5A);
        return sim::MakeFirmwareFile(image, "DJ-FILE", kVendorId, kProductId, 0x1003);
    }

    // A matching device is plugged, so a refusal cannot come from a missing device.
    void SetUp() override { Plug(0x1002); }
};

TEST_F(BadFirmwareFile, ShortAndArbitraryFiles)
{
    // The fixed seed makes every run write the same random files, of lengths 0 through 64.
    std::mt19937 generator(5);
    for (std::size_t length = 0; length <= 64; ++length) {
        Bytes bytes(length);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(generator());
        ExpectRefused(folder.Write("short" + std::to_string(length), bytes), "length " + std::to_string(length));
    }
}

TEST_F(BadFirmwareFile, EveryTruncation)
{
    Bytes const file = ValidFile();
    // Every proper prefix of a valid file, from empty up to one byte short, must be refused.
    for (std::size_t length = 0; length < file.size(); ++length)
        ExpectRefused(folder.Write("cut" + std::to_string(length), Bytes(file.begin(), file.begin() + long(length))),
                      "truncated to " + std::to_string(length));
}

TEST_F(BadFirmwareFile, TotalLengthOffByOne)
{
    for (int delta : {-1, 1}) {
        Bytes file = ValidFile();
        // The byte just before the last four is moved by one in each direction; the test treats it
        // as the length field.
        file[file.size() - 5] = static_cast<std::uint8_t>(file[file.size() - 5] + delta);
        ExpectRefused(folder.Write("length" + std::to_string(delta), file), "length field " + std::to_string(delta));
    }
}

TEST_F(BadFirmwareFile, FlippedByteOutsideTheCrcField)
{
    Bytes const file = ValidFile();
    // The last four bytes are left alone; flipping the top bit of any other byte must be caught.
    for (std::size_t offset = 0; offset < file.size() - 4; ++offset) {
        Bytes flipped = file;
        flipped[offset] ^= 0x80;
        ExpectRefused(folder.Write("flip" + std::to_string(offset), flipped), "flipped byte " + std::to_string(offset));
    }
}

TEST_F(BadFirmwareFile, MissingPathFolderAndUnreadableFile)
{
    ExpectRefused(folder.PathOf("missing.bin"), "missing");
    ExpectRefused(TempFolder::ToString(folder.Path()), "folder");
    ExpectRefused(String(), "empty path");
    UnreadableFile const unreadable(folder);
    // The check is skipped where the fixture cannot produce a file that this process is unable to
    // read.
    if (unreadable.Path().IsEmpty())
        GTEST_SKIP() << "this system offers no file that cannot be read";
    ExpectRefused(unreadable.Path(), "unreadable");
}

TEST_F(LUpdateEngineTest, SetFirmwareFileResults)
{
    Plug(0x1002);
    // The device at 0x1002 is already newer than the file's 0x1001, so no update is needed.
    EXPECT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1001, "old.bin"))), LUpdateEngine::UPDATE_NOT_NEEDED);
    EXPECT_EQ(engine->SetFirmwareFile(WriteFirmware(0x1003, "new.bin")), LUpdateEngine::READY);
    EXPECT_EQ(FileVersion(), "1.3.0");
    // The file matches the device's version, so no update is needed.
    EXPECT_EQ(engine->SetFirmwareFile(WriteFirmware(0x1002, "same.bin")), LUpdateEngine::UPDATE_NOT_NEEDED);
    // A missing file resets everything shown: both versions read N/A and the name is empty.
    EXPECT_EQ(engine->SetFirmwareFile(folder.PathOf("missing.bin")), LUpdateEngine::FIRMWARE_FILE_INVALID);
    EXPECT_EQ(DeviceVersion(), "N/A");
    EXPECT_EQ(FileVersion(), "N/A");
    EXPECT_EQ(engine->GetDeviceName().Narrow(), "");
}

TEST_F(LUpdateEngineTest, SetFirmwareFileForAnotherDeviceKeepsTheFilesModelName)
{
    Plug(0x1002, 0x7777);
    // The product differs, so the search gives up after ten sleeps, yet the name shown is the one
    // from the file.
    EXPECT_EQ(engine->SetFirmwareFile(WriteFirmware(0x1003, "fw.bin", "OTHER-DJ")), LUpdateEngine::DEVICE_NOT_FOUND);
    EXPECT_EQ(engine->GetDeviceName().Narrow(), "OTHER-DJ");
    EXPECT_EQ(DeviceVersion(), "N/A");
    EXPECT_EQ(clock->sleeps.size(), 10u);
}

TEST_F(LUpdateEngineTest, FirmwareFileGoneBeforeTheSearchEndsItAtOnce)
{
    Plug(0x1002);
    String const path = WriteFirmware(0x1003);
    ASSERT_EQ(engine->Initialize(CommandLineFor(path)), LUpdateEngine::READY);
    int const searches = bench.Searches();
    // With the file removed after a successful Initialize, LocateDevice stops after one search and
    // records no sleep.
    std::filesystem::remove(folder.Path() / "fw.bin");
    EXPECT_FALSE(engine->LocateDevice());
    EXPECT_EQ(bench.Searches(), searches + 1);
    EXPECT_TRUE(clock->sleeps.empty());
}

struct DecisionCase {
    std::uint16_t deviceVersion;
    std::uint16_t fileVersion;  // in the trailer
    char const* switches;
    bool allowDowngrade;
    bool newer;  // the file's version (switch or trailer) is above the device's
    char const* fileVersionText;
};

TEST_F(LUpdateEngineTest, UpdateDecision)
{
    // A -FIRMWARE_UPDATE_VERSION value replaces the trailer version, both for the comparison and
    // for the shown text, so 2.0.0 beats a device at 0x1009. An empty value falls back to the
    // trailer. -ALWAYS_UPDATE matches in any letter case but not with extra characters, and it
    // turns allow-downgrade on.
    DecisionCase const cases[] = {
        {0x1005, 0x1004, "-FIRMWARE_UPDATE_VERSION=1.4.9", false, false, "1.4.9"},
        {0x1009, 0x1009, "-FIRMWARE_UPDATE_VERSION=2.0.0", false, true, "2.0.0"},
        {0x1005, 0x1005, "", false, false, "1.5.0"},
        {0x1005, 0x1006, "", false, true, "1.6.0"},
        {0x1005, 0x2000, "", false, true, "2.0.0"},
        {0x2000, 0x1FFF, "", false, false, "1.4095.0"},
        {0x1005, 0x1005, "-FIRMWARE_UPDATE_VERSION=1.5.1", false, true, "1.5.1"},
        {0x5000, 0x1000, "-FIRMWARE_UPDATE_VERSION=9.9.9", false, true, "9.9.9"},
        {0x1005, 0x1004, "-FIRMWARE_UPDATE_VERSION=", false, false, "1.4.0"},
        {0x1005, 0x1004, "-ALWAYS_UPDATE", true, false, "1.4.0"},
        {0x1005, 0x1005, "-ALWAYS_UPDATE", true, false, "1.5.0"},
        {0x1005, 0x1006, "-always_update", true, true, "1.6.0"},
        {0x1005, 0x1004, "-ALWAYS_UPDATEX", false, false, "1.4.0"},
        {0x1005, 0x1004, "-FIRMWARE_UPDATE_VERSION=1.4.9 -ALWAYS_UPDATE", true, false, "1.4.9"},
    };
    for (auto const& c : cases) {
        // Each case gets a fresh bench holding one device at the case's version, and a fresh
        // engine.
        DeviceBench caseBench;
        caseBench.Plug(std::make_shared<sim::SimulatedDevice>(kVendorId, kProductId, "DJ", c.deviceVersion));
        engine = NewEngine();
        // Initialize reports READY when the file is newer or when downgrade is allowed.
        bool const needed = c.newer || c.allowDowngrade;
        TQ::TQResult const result = engine->Initialize(CommandLineFor(WriteFirmware(c.fileVersion), c.switches));
        EXPECT_EQ(result, needed ? LUpdateEngine::READY : LUpdateEngine::UPDATE_NOT_NEEDED) << c.switches;
        EXPECT_EQ(engine->IsAllowDowngrade(), c.allowDowngrade) << c.switches;
        EXPECT_EQ(FileVersion(), c.fileVersionText) << c.switches;
        // The Options menu's allow-downgrade makes every case an update.
        engine->SetAllowDowngrade(true);
        EXPECT_TRUE(engine->IsUpdateNeeded()) << c.switches;
        engine->SetAllowDowngrade(false);
        // With allow-downgrade off again, the decision rests on the version comparison alone, even
        // for cases whose switch had turned it on.
        EXPECT_EQ(engine->IsUpdateNeeded(), c.newer) << c.switches;
    }
}

// Downgrade allowed decides the update before the versions are compared, yet the device is
// still asked: the screen shows its name and version, not the file's.
TEST_F(LUpdateEngineTest, AlwaysUpdateStillTakesNameAndVersionFromTheDevice)
{
    Plug(0x1005);
    EXPECT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003), "-ALWAYS_UPDATE")), LUpdateEngine::READY);
    EXPECT_EQ(engine->GetDeviceName().Narrow(), "DJ-SIM");
    EXPECT_EQ(DeviceVersion(), "1.5.0");
    // An older file is still READY while downgrade is allowed, and the shown name and version stay
    // the device's.
    EXPECT_EQ(engine->SetFirmwareFile(WriteFirmware(0x1001, "older.bin")), LUpdateEngine::READY);
    EXPECT_EQ(engine->GetDeviceName().Narrow(), "DJ-SIM");
    EXPECT_EQ(DeviceVersion(), "1.5.0");
}

// A device that does not tell its version is not reported up to date: the user is sent to check
// it, unless downgrade is allowed, which updates it all the same. The screen shows what the poll
// left: an empty name and version 0.0.0.
TEST_F(LUpdateEngineTest, DeviceThatDoesNotTellItsVersionIsNotFound)
{
    struct Case {
        sim::FaultKind fault;
        TQ::TQResult poll;
    } const cases[] = {
        {sim::FaultKind::NoReply, TQ::Result::Fail},
        {sim::FaultKind::WrongReplyType, LUpdateEngine::OTHER_REPLY},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.poll);
        DeviceBench caseBench;
        auto device = std::make_shared<sim::SimulatedDevice>(kVendorId, kProductId, "DJ-SIM", 0x1003);
        device->SetFault({c.fault});
        caseBench.Plug(device);
        String const file = WriteFirmware(0x1003);
        engine = NewEngine();
        EXPECT_EQ(engine->Initialize(CommandLineFor(file)), LUpdateEngine::DEVICE_NOT_FOUND);
        EXPECT_EQ(engine->GetDeviceName().Narrow(), "");
        EXPECT_EQ(DeviceVersion(), "0.0.0");
        EXPECT_FALSE(engine->IsUpdateNeeded());
        rkhid::ASIOCaps caps{};
        // Polling directly gives the fault's own result: Fail for no reply, OTHER_REPLY for a
        // wrong one.
        EXPECT_EQ(engine->RavikGetASIOCaps(&caps), c.poll);
        // A newer file does not help while the device's version stays unknown.
        EXPECT_EQ(engine->SetFirmwareFile(WriteFirmware(0x1004, "newer.bin")), LUpdateEngine::DEVICE_NOT_FOUND);
        engine = NewEngine();
        // With -ALWAYS_UPDATE the same device becomes READY, and an older file is accepted as
        // well.
        EXPECT_EQ(engine->Initialize(CommandLineFor(file, "-ALWAYS_UPDATE")), LUpdateEngine::READY);
        EXPECT_EQ(engine->SetFirmwareFile(WriteFirmware(0x1001, "older.bin")), LUpdateEngine::READY);
    }
}

struct HandshakeCase {
    sim::FaultKind fault;
    TQ::TQResult expected;
};

TEST_F(LUpdateEngineTest, HandshakeResults)
{
    // One device stays plugged; only its fault changes from case to case.
    auto device = Plug(0x1002);
    ASSERT_EQ(engine->Initialize(CommandLineFor(WriteFirmware(0x1003))), LUpdateEngine::READY);
    HandshakeCase const cases[] = {
        {sim::FaultKind::None, LUpdateEngine::ACK},
        {sim::FaultKind::Nak, LUpdateEngine::NAK},
        {sim::FaultKind::WrongReplyType, LUpdateEngine::OTHER_REPLY},
        {sim::FaultKind::NoReply, TQ::Result::Fail},
    };
    for (auto const& c : cases) {
        device->SetFault({c.fault});
        // The select request goes out with 100 as its time argument. The reply maps to ACK, NAK,
        // OTHER_REPLY for any other reply, or Fail when none comes.
        EXPECT_EQ(engine->RavikSendHandshake(rkhid::VerUpSelectMessage().getDataPointer(), 100), c.expected);
    }
}

TEST_F(LUpdateEngineTest, ImageNameIsTakenBesideTheProgram)
{
    Plug(0x1002);
    // The image sits under bin and has a space in its name; PlatformCommandLine passes the switch
    // as a single argument.
    WriteFirmware(0x1003, "bin/Image One.bin");
    EXPECT_EQ(engine->Initialize(TQTest::PlatformCommandLine({"updater", "-FIRMWARE_IMAGE_NAME=Image One.bin"})),
              LUpdateEngine::READY);
    // A plain command line naming an image that was never written gives FIRMWARE_FILE_INVALID.
    EXPECT_EQ(NewEngine()->Initialize(String("updater -FIRMWARE_IMAGE_NAME=Other.bin")), LUpdateEngine::FIRMWARE_FILE_INVALID);
}

TEST_F(LUpdateEngineTest, PathArgumentEnclosedWholeInQuotes)
{
    Plug(0x1002);
    // The folder name is non-ASCII and the file name has a space; the whole switch with its path
    // travels as one quoted argument, with -SILENT after it.
    String const path = WriteFirmware(0x1003, u8"My Fïrmware/fw 1.bin");
    String const commandLine =
        TQTest::PlatformCommandLine({"/opt/updater", String("-ABSOLUTE_FIRMWARE_FILE_PATH=") + path, "-SILENT"});
    EXPECT_EQ(engine->Initialize(commandLine), LUpdateEngine::READY);
}

}  // namespace
