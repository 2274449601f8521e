/*
 * Tests CommandLineHasSwitch, which takes a whole command line, a switch name and an output
 * string, and reports whether the switch is present while writing its value to the output. Each
 * SwitchCase is turned into the line the platform would hand the program by PlatformCommandLine,
 * and ExpectSwitch then checks both the result and the value. The Arguments cases run everywhere.
 * Argument lists holding double quotes, backslashes, tabs or raw bytes run only off Windows. Raw
 * Windows lines, which are split by that platform's quoting rule, run only on Windows.
 */
#include <gtest/gtest.h>
#include <vector>

#include "Flashwright/Engine/CommandLineSwitch.h"
#include "tests/support/PlatformCommandLine.h"

namespace {

using String = TQ::StringT<>;

void ExpectSwitch(String const& commandLine, char const* switchName, bool found, char const* value)
{
    // Seeded with text that is not empty. Every case expects "" when the switch is absent or takes
    // no value, so a pass proves CommandLineHasSwitch clears the output rather than leaving it as
    // it was.
    String read("left over");
    EXPECT_EQ(CommandLineHasSwitch(commandLine, String(switchName), read), found);
    // The u8 cases rely on Narrow giving back the same UTF-8 bytes the literal holds.
    EXPECT_EQ(read.Narrow(), std::string(value));
}

// The arguments the program is started with, made into the platform's command line.
struct SwitchCase {
    // The program's own path comes first, as the platform passes it. An empty list gives a line
    // with no program at all, and nothing is found in it.
    std::vector<char const*> arguments;
    // A name ending in '=' asks for a value switch, whose value is the rest of the argument. A
    // name without '=' asks for a bare switch. That is why "-ALWAYS_UPDATE=1" does not count as
    // "-ALWAYS_UPDATE".
    char const* switchName;
    bool found;
    // Expected output text. It is "" whenever found is false or the name has no '='.
    char const* value;
};

// gtest finds this by argument-dependent lookup and uses it to name a failing case. For example
// {{"app", "-SILENT"}, "-SILENT"} prints as [app][-SILENT] -SILENT.
void PrintTo(SwitchCase const& c, std::ostream* os)
{
    for (char const* argument : c.arguments)
        *os << '[' << argument << ']';
    *os << ' ' << c.switchName;
}

class CommandLineSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(CommandLineSwitch, FindsTheSwitchAndItsValue)
{
    SwitchCase const& c = GetParam();
    // The char pointers become Strings, and the platform's own quoting builds the line, so the
    // cases hold arguments as the program receives them, not as they are quoted.
    ExpectSwitch(TQTest::PlatformCommandLine(std::vector<String>(c.arguments.begin(), c.arguments.end())), c.switchName,
                 c.found, c.value);
}

// clang-format off
SwitchCase const kCases[] = {
    // plain switches
    {{"app", "-ALWAYS_UPDATE"}, "-ALWAYS_UPDATE", true, ""},
    {{"app", "-ALWAYS_UPDATE", "-SILENT"}, "-ALWAYS_UPDATE", true, ""},
    {{"app", "-always_update"}, "-ALWAYS_UPDATE", true, ""},
    {{"app", "-ALWAYS_UPDATEX"}, "-ALWAYS_UPDATE", false, ""},
    {{"app", "-ALWAYS_UPDATE=1"}, "-ALWAYS_UPDATE", false, ""},
    {{"app"}, "-ALWAYS_UPDATE", false, ""},
    {{}, "-SILENT", false, ""},
    // a name that begins a longer one, in either order: every argument is considered
    {{"app", "-SILENT_IF_UPDATE_NOT_NEEDED", "-SILENT"}, "-SILENT", true, ""},
    {{"app", "-SILENT", "-SILENT_IF_UPDATE_NOT_NEEDED"}, "-SILENT", true, ""},
    {{"app", "-SILENT_IF_UPDATE_NOT_NEEDED", "-SILENT"}, "-SILENT_IF_UPDATE_NOT_NEEDED", true, ""},
    {{"app", "-SILENT", "-SILENT_IF_UPDATE_NOT_NEEDED"}, "-SILENT_IF_UPDATE_NOT_NEEDED", true, ""},
    {{"app", "-SILENT_IF_UPDATE_NOT_NEEDED"}, "-SILENT", false, ""},
    {{"app", "-SILENTLY", "-Silent"}, "-SILENT", true, ""},
    // repeated: the first argument that holds the switch counts
    {{"app", "-SILENT", "-SILENT"}, "-SILENT", true, ""},
    {{"app", "-ALWAYS_UPDATE=1", "-ALWAYS_UPDATE"}, "-ALWAYS_UPDATE", true, ""},
    {{"app", "-FIRMWARE_IMAGE_NAME=a.bin", "-FIRMWARE_IMAGE_NAME=b.bin"}, "-FIRMWARE_IMAGE_NAME=", true, "a.bin"},
    {{"app", "-FIRMWARE_IMAGE_NAME=", "-SILENT", "-FIRMWARE_IMAGE_NAME="}, "-FIRMWARE_IMAGE_NAME=", true, ""},
    // a switch is a whole argument: names inside paths and other switches' values are none
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/Ravik-silent"}, "-SILENT", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/Ravik-SILENT", "-ALWAYS_UPDATE"}, "-SILENT", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/fw-always_update"}, "-ALWAYS_UPDATE", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x -SILENT y/fw.bin"}, "-SILENT", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x -SILENT y/fw.bin"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/x -SILENT y/fw.bin"},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a -always_update b/fw.bin", "-SILENT"}, "-ALWAYS_UPDATE", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a -always_update b/fw.bin", "-SILENT"}, "-SILENT", true, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=C:\\x -SILENT y\\fw.bin"}, "-SILENT", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=C:\\x -SILENT y\\fw.bin"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "C:\\x -SILENT y\\fw.bin"},
    {{"app", "-FIRMWARE_IMAGE_NAME=a -SILENT"}, "-SILENT", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/-FIRMWARE_UPDATE_VERSION=9.9.9"}, "-FIRMWARE_UPDATE_VERSION=", false, ""},
    {{"app", "x-FIRMWARE_IMAGE_NAME=a.bin"}, "-FIRMWARE_IMAGE_NAME=", false, ""},
    {{"-SILENT"}, "-SILENT", true, ""},
    {{"C:\\Program Files\\Ravik\\RavikUpdaterWin.exe", "-SILENT"}, "-SILENT", true, ""},
    {{"C:\\Program Files -SILENT\\RavikUpdaterWin.exe"}, "-SILENT", false, ""},
    {{"/opt/My App -SILENT/app", "-ALWAYS_UPDATE"}, "-SILENT", false, ""},
    // invalid names are never found
    {{"app", "-S"}, "S", false, ""},
    {{"app", "-"}, "-", false, ""},
    {{"app", "-X"}, "X-", false, ""},
    // value switches
    {{"app", "-UPDATE_TIME_ESTIMATE=120", "-SILENT"}, "-UPDATE_TIME_ESTIMATE=", true, "120"},
    {{"app", "-absolute_firmware_file_path=/Users/Me/FW.bin"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/Users/Me/FW.bin"},
    {{"app", "-FIRMWARE_IMAGE_NAME=My Image.bin", "-SILENT"}, "-FIRMWARE_IMAGE_NAME=", true, "My Image.bin"},
    {{"app", "-FIRMWARE_IMAGE_NAME="}, "-FIRMWARE_IMAGE_NAME=", true, ""},
    {{"app", "-FIRMWARE_IMAGE_NAME=a", "-SILENT"}, "-SILENT", true, ""},
    {{"app", "-FIRMWARE_UPDATE_VERSION=1.2.3"}, "-FIRMWARE_UPDATE_VERSION=", true, "1.2.3"},
    {{"app", "-FIRMWARE_IMAGE_NAME=it's.bin"}, "-FIRMWARE_IMAGE_NAME=", true, "it's.bin"},
    {{"app", "-FIRMWARE_IMAGE_NAME= two words"}, "-FIRMWARE_IMAGE_NAME=", true, " two words"},
    // paths with blanks and non-ASCII characters
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=C:\\Program Files\\fw.bin"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "C:\\Program Files\\fw.bin"},
    {{"app", u8"-ABSOLUTE_FIRMWARE_FILE_PATH=/home/jürgen/Ünïcødé/固件.bin", "-SILENT"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, u8"/home/jürgen/Ünïcødé/固件.bin"},
    {{"app", u8"-ABSOLUTE_FIRMWARE_FILE_PATH=/home/jürgen/My Ünïcødé/固件.bin"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, u8"/home/jürgen/My Ünïcødé/固件.bin"},
    {{"/opt/app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/home/me/My Firmware/fw.bin", "-SILENT"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/home/me/My Firmware/fw.bin"},
    {{"/opt/app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/home/me/My Firmware/fw.bin", "-SILENT"}, "-SILENT", true, ""},
    {{"/opt/My App/app", "-absolute_firmware_file_path=/tmp/A b/Fw.bin", "-ALWAYS_UPDATE"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/A b/Fw.bin"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineSwitch, ::testing::ValuesIn(kCases));

#ifndef _WIN32
// On Linux every argument is one, its value exactly the rest of its text: also when it holds
// double quotes (which Windows file names cannot) or backslashes, or nothing after the name.
// clang-format off
SwitchCase const kLinuxArguments[] = {
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/old\" -SILENT -ALWAYS_UPDATE \"x/fw.bin"}, "-SILENT", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/old\" -SILENT -ALWAYS_UPDATE \"x/fw.bin"}, "-ALWAYS_UPDATE", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/old\" -SILENT -ALWAYS_UPDATE \"x/fw.bin"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/old\" -SILENT -ALWAYS_UPDATE \"x/fw.bin"},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/old\" -START_UPDATE_AUTOMATICALLY -FIRMWARE_UPDATE_VERSION=99.0.0 \"y/fw.bin"}, "-START_UPDATE_AUTOMATICALLY", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/old\" -START_UPDATE_AUTOMATICALLY -FIRMWARE_UPDATE_VERSION=99.0.0 \"y/fw.bin"}, "-FIRMWARE_UPDATE_VERSION=", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/My \"Best\" Firmware/Firmware.bin"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/My \"Best\" Firmware/Firmware.bin"},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=\"/tmp/fw.bin"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "\"/tmp/fw.bin"},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/fw.bin\"", "-SILENT"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/fw.bin\""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/fw.bin\"", "-SILENT"}, "-SILENT", true, ""},
    {{"app", "-FIRMWARE_UPDATE_VERSION=\"1.3", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x -SILENT y/fw.bin"}, "-SILENT", false, ""},
    {{"app", "-FIRMWARE_UPDATE_VERSION=\"1.3", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x -SILENT y/fw.bin"}, "-FIRMWARE_UPDATE_VERSION=", true, "\"1.3"},
    {{"app", "-FIRMWARE_UPDATE_VERSION=\"1.3", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/x -SILENT y/fw.bin"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/x -SILENT y/fw.bin"},
    {{"app", "-FIRMWARE_IMAGE_NAME=\"My Image.bin\"", "-SILENT"}, "-FIRMWARE_IMAGE_NAME=", true, "\"My Image.bin\""},
    {{"app", "-FIRMWARE_IMAGE_NAME=\"\""}, "-FIRMWARE_IMAGE_NAME=", true, "\"\""},
    {{"app", "-FIRMWARE_IMAGE_NAME=", "-FIRMWARE_IMAGE_NAME=b.bin"}, "-FIRMWARE_IMAGE_NAME=", true, ""},
    {{"app", "\"-SILENT\"", "-SILENT\""}, "-SILENT", false, ""},
    {{"/opt/old\" -SILENT \"x/app"}, "-SILENT", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a\\", "-SILENT"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/a\\"},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a\\\" -SILENT"}, "-SILENT", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a\tb\n-SILENT"}, "-SILENT", false, ""},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a\tb\n-SILENT"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/a\tb\n-SILENT"},
    {{"app", "-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/\xff\xfe\"x"}, "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/\xff\xfe\"x"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(LinuxArguments, CommandLineSwitch, ::testing::ValuesIn(kLinuxArguments));
#endif

#ifdef _WIN32
// Lines as Windows launchers write them, quoted in ways that only its rule reads.
struct LineCase {
    // The full command line exactly as written, with no PlatformCommandLine step, so quotes and
    // blanks inside it are read only by the rule within CommandLineHasSwitch.
    char const* commandLine;
    char const* switchName;
    bool found;
    char const* value;
};

// The line is printed in double quotes and followed by the switch name, so leading or trailing
// blanks in the line stay visible.
void PrintTo(LineCase const& c, std::ostream* os)
{
    *os << '"' << c.commandLine << "\" " << c.switchName;
}

// A separate fixture is needed because its parameter is a LineCase, not a SwitchCase.
class WindowsCommandLineSwitch : public ::testing::TestWithParam<LineCase> {};

TEST_P(WindowsCommandLineSwitch, FindsTheSwitchAndItsValue)
{
    LineCase const& c = GetParam();
    // The raw line goes straight in. In "app -ABSOLUTE_FIRMWARE_FILE_PATH=C:\Program Files\fw.bin"
    // the unquoted blank ends the argument, so the expected value is only C:\Program.
    ExpectSwitch(String(c.commandLine), c.switchName, c.found, c.value);
}

// clang-format off
LineCase const kWindowsLines[] = {
    {"app \"-SILENT\"", "-SILENT", true, ""},
    {"app  -ALWAYS_UPDATE  ", "-ALWAYS_UPDATE", true, ""},
    {"app -FIRMWARE_IMAGE_NAME= -FIRMWARE_IMAGE_NAME=b.bin", "-FIRMWARE_IMAGE_NAME=", true, "b.bin"},
    {"app -ABSOLUTE_FIRMWARE_FILE_PATH=\"C:\\x -SILENT y\\fw.bin\"", "-SILENT", false, ""},
    {"app -ABSOLUTE_FIRMWARE_FILE_PATH=\"C:\\x -SILENT y\\fw.bin\"", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "C:\\x -SILENT y\\fw.bin"},
    {"app -FIRMWARE_IMAGE_NAME=\"a -SILENT", "-SILENT", false, ""},
    {"app -FIRMWARE_IMAGE_NAME=\"a b\"c -SILENT", "-SILENT", true, ""},
    {"app -FIRMWARE_IMAGE_NAME=\"My Image.bin\" -SILENT", "-FIRMWARE_IMAGE_NAME=", true, "My Image.bin"},
    {"app -FIRMWARE_IMAGE_NAME=\"My Image.bin", "-FIRMWARE_IMAGE_NAME=", true, "\"My Image.bin"},
    {"app -FIRMWARE_IMAGE_NAME=\"\" -SILENT", "-FIRMWARE_IMAGE_NAME=", true, ""},
    {"app -FIRMWARE_IMAGE_NAME= fw.bin", "-FIRMWARE_IMAGE_NAME=", false, ""},
    {"app -ABSOLUTE_FIRMWARE_FILE_PATH=C:\\Program Files\\fw.bin", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "C:\\Program"},
    {"app \"-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/say \"hi\"/fw.bin\"", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/say \"hi\"/fw.bin"},
    {"app \"-ABSOLUTE_FIRMWARE_FILE_PATH=/tmp/a b/fw.bin", "-ABSOLUTE_FIRMWARE_FILE_PATH=", true, "/tmp/a b/fw.bin"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lines, WindowsCommandLineSwitch, ::testing::ValuesIn(kWindowsLines));
#endif

}  // namespace
