#include "Flashwright/Engine/CommandLineSwitch.h"

#include <gtest/gtest.h>

namespace {

using String = TQ::StringT<>;

struct SwitchCase {
    char const* commandLine;
    char const* switchName;
    bool found;
    char const* value;
};

class CommandLineSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(CommandLineSwitch, FindsTheSwitchAndItsValue)
{
    SwitchCase const& c = GetParam();
    String value("left over");
    EXPECT_EQ(CommandLineHasSwitch(String(c.commandLine), String(c.switchName), value), c.found);
    EXPECT_EQ(value.Narrow(), std::string(c.value));
}

// clang-format off
SwitchCase const kCases[] = {
    // plain switches
    {"app -ALWAYS_UPDATE", "-ALWAYS_UPDATE", true, ""},
    {"app -ALWAYS_UPDATE -SILENT", "-ALWAYS_UPDATE", true, ""},
    {"app -always_update", "-ALWAYS_UPDATE", true, ""},
    {"app -ALWAYS_UPDATEX", "-ALWAYS_UPDATE", false, ""},
    {"app -ALWAYS_UPDATE=1", "-ALWAYS_UPDATE", false, ""},
    {"app", "-ALWAYS_UPDATE", false, ""},
    {"", "-SILENT", false, ""},
    // a name that begins a longer one, in either order: every word is considered
    {"app -SILENT_IF_UPDATE_NOT_NEEDED -SILENT", "-SILENT", true, ""},
    {"app -SILENT -SILENT_IF_UPDATE_NOT_NEEDED", "-SILENT", true, ""},
    {"app -SILENT_IF_UPDATE_NOT_NEEDED -SILENT", "-SILENT_IF_UPDATE_NOT_NEEDED", true, ""},
    {"app -SILENT -SILENT_IF_UPDATE_NOT_NEEDED", "-SILENT_IF_UPDATE_NOT_NEEDED", true, ""},
    {"app -SILENT_IF_UPDATE_NOT_NEEDED", "-SILENT", false, ""},
    {"app -SILENTLY -Silent", "-SILENT", true, ""},
    // repeated: the first word that holds the switch counts
    {"app -SILENT -SILENT", "-SILENT", true, ""},
    {"app -ALWAYS_UPDATE=1 -ALWAYS_UPDATE", "-ALWAYS_UPDATE", true, ""},
    {"app -FIRMWARE_IMAGE_NAME=a.bin -FIRMWARE_IMAGE_NAME=b.bin", "-FIRMWARE_IMAGE_NAME=", true, "a.bin"},
    {"app -FIRMWARE_IMAGE_NAME= -FIRMWARE_IMAGE_NAME=b.bin", "-FIRMWARE_IMAGE_NAME=", true, "b.bin"},
    {"app -FIRMWARE_IMAGE_NAME= -SILENT -FIRMWARE_IMAGE_NAME=", "-FIRMWARE_IMAGE_NAME=", true, ""},
    // a switch is a whole word: names inside paths, quoted values and other switches' values are none
    {"app -ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/Ravik-silent", "-SILENT", false, ""},
    {"app -ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/Ravik-SILENT -ALWAYS_UPDATE", "-SILENT", false, ""},
    {"app -ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/fw-always_update", "-ALWAYS_UPDATE", false, ""},
    {"app \"-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x -SILENT y/fw.bin\"", "-SILENT", false, ""},
    {"app \"-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x -SILENT y/fw.bin\"", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/x -SILENT y/fw.bin"},
    {"app \"-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a -always_update b/fw.bin\" -SILENT", "-ALWAYS_UPDATE", false, ""},
    {"app \"-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a -always_update b/fw.bin\" -SILENT", "-SILENT", true, ""},
    {"app -ABSOLUTE_FIRMWARE_FILE_PATH=\"C:\\x -SILENT y\\fw.bin\"", "-SILENT", false, ""},
    {"app -ABSOLUTE_FIRMWARE_FILE_PATH=\"C:\\x -SILENT y\\fw.bin\"", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "C:\\x -SILENT y\\fw.bin"},
    {"app -FIRMWARE_IMAGE_NAME=\"a -SILENT", "-SILENT", false, ""},
    {"app -FIRMWARE_IMAGE_NAME=\"a b\"c -SILENT", "-SILENT", true, ""},
    {"app -ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/-FIRMWARE_UPDATE_VERSION=9.9.9", "-FIRMWARE_UPDATE_VERSION=", false, ""},
    {"app x-FIRMWARE_IMAGE_NAME=a.bin", "-FIRMWARE_IMAGE_NAME=", false, ""},
    {"-SILENT", "-SILENT", true, ""},
    {"\"C:\\Program Files\\Ravik\\RavikUpdaterWin.exe\" -SILENT", "-SILENT", true, ""},
    {"\"C:\\Program Files -SILENT\\RavikUpdaterWin.exe\"", "-SILENT", false, ""},
    {"app \"-SILENT\"", "-SILENT", true, ""},
    {"app  -ALWAYS_UPDATE  ", "-ALWAYS_UPDATE", true, ""},
    // invalid names are never found
    {"app -S", "S", false, ""},
    {"app -", "-", false, ""},
    {"app -X", "X-", false, ""},
    // value switches
    {"app -UPDATE_TIME_ESTIMATE=120 -SILENT", "-UPDATE_TIME_ESTIMATE=", true, "120"},
    {"app -absolute_firmware_file_path=/Users/Me/FW.bin", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/Users/Me/FW.bin"},
    {"app -FIRMWARE_IMAGE_NAME=\"My Image.bin\" -SILENT", "-FIRMWARE_IMAGE_NAME=", true, "My Image.bin"},
    {"app -FIRMWARE_IMAGE_NAME=\"My Image.bin", "-FIRMWARE_IMAGE_NAME=", true, "\"My Image.bin"},
    {"app -FIRMWARE_IMAGE_NAME=\"\" -SILENT", "-FIRMWARE_IMAGE_NAME=", true, ""},
    {"app -FIRMWARE_IMAGE_NAME= fw.bin", "-FIRMWARE_IMAGE_NAME=", false, ""},
    {"app -FIRMWARE_IMAGE_NAME=", "-FIRMWARE_IMAGE_NAME=", true, ""},
    {"app -FIRMWARE_IMAGE_NAME=a -SILENT", "-SILENT", true, ""},
    {"app -FIRMWARE_UPDATE_VERSION=1.2.3", "-FIRMWARE_UPDATE_VERSION=", true, "1.2.3"},
    // paths with blanks, quotes and non-ASCII characters
    {"app -ABSOLUTE_FIRMWARE_FILE_PATH=C:\\Program Files\\fw.bin", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "C:\\Program"},
    {"app -ABSOLUTE_FIRMWARE_FILE_PATH=\"C:\\Program Files\\fw.bin\"", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "C:\\Program Files\\fw.bin"},
    {u8"app -ABSOLUTE_FIRMWARE_FILE_PATH=/home/jürgen/Ünïcødé/固件.bin -SILENT", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, u8"/home/jürgen/Ünïcødé/固件.bin"},
    {u8"app -ABSOLUTE_FIRMWARE_FILE_PATH=\"/home/jürgen/My Ünïcødé/固件.bin\"", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, u8"/home/jürgen/My Ünïcødé/固件.bin"},
    {"app -FIRMWARE_IMAGE_NAME=it's.bin", "-FIRMWARE_IMAGE_NAME=", true, "it's.bin"},
    // one argument holding blanks, enclosed whole by the shell
    {"/opt/app \"-ABSOLUTE_FIRMWARE_FILE_PATH=/home/me/My Firmware/fw.bin\"", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/home/me/My Firmware/fw.bin"},
    {"/opt/app \"-ABSOLUTE_FIRMWARE_FILE_PATH=/home/me/My Firmware/fw.bin\" -SILENT", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/home/me/My Firmware/fw.bin"},
    {"/opt/app \"-ABSOLUTE_FIRMWARE_FILE_PATH=/home/me/My Firmware/fw.bin\" -SILENT", "-SILENT", true, ""},
    {"\"/opt/My App/app\" \"-absolute_firmware_file_path=/tmp/A b/Fw.bin\" -ALWAYS_UPDATE", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/A b/Fw.bin"},
    {"app \"-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/say \"hi\"/fw.bin\"", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/say \"hi\"/fw.bin"},
    {"app \"-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a b/fw.bin", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/a b/fw.bin"},
    {"app \"-FIRMWARE_IMAGE_NAME= two words\"", "-FIRMWARE_IMAGE_NAME=", true, " two words"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineSwitch, ::testing::ValuesIn(kCases));

}  // namespace
