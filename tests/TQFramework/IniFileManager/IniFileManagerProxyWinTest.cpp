// The settings-library proxy with libraries that are missing, incomplete or lying about sizes,
// and the way it finds the library.
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

#include "TQFramework/IniFileManager/IniFileManagerProxyWin.h"
#include "tests/support/TempFolder.h"

using TQ::CIniFileManagerProxy;
using TQ::StringT;
namespace Result = TQ::Result;

namespace {

// The test program's folder, with its trailing backslash.
StringT<> ProgramFolder()
{
    // LibraryPath of an empty folder gives a file in the program's own folder (checked in the next
    // test). Keeping everything up to and including the last backslash leaves that folder.
    StringT<> const path = CIniFileManagerProxy::LibraryPath(StringT<>());
    return path.Left(path.LastIndexOf(L'\\') + 1);
}

// A folder beside the test program holding one of the test libraries.
StringT<> TestLibraryFolder(char const* name)
{
    return ProgramFolder() + StringT<>(name);
}

TEST(IniFileManagerProxyWinTest, LibraryPathAddsOneBackslashAndUsesTheProgramsFolderForNone)
{
    // A folder given with or without its trailing backslash must yield the same path, never a
    // doubled separator.
    EXPECT_EQ(CIniFileManagerProxy::LibraryPath(L"C:\\Settings").Narrow(), "C:\\Settings\\Stowlane.dll");
    EXPECT_EQ(CIniFileManagerProxy::LibraryPath(L"C:\\Settings\\").Narrow(), "C:\\Settings\\Stowlane.dll");
    wchar_t program[MAX_PATH] = {};
    // GetModuleFileNameW with a null module gives the running program's path, a source independent
    // of the proxy to compare with. A return of 0 means it failed.
    ASSERT_NE(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    std::wstring folder(program);
    folder.erase(folder.rfind(L'\\') + 1);
    EXPECT_EQ(std::wstring(CIniFileManagerProxy::LibraryPath(StringT<>()).CStr()), folder + L"Stowlane.dll");
}

TEST(IniFileManagerProxyWinTest, SecondInitializeAnswersOneWithoutLoadingAgain)
{
    CIniFileManagerProxy proxy;
    EXPECT_EQ(proxy.Initialize(ProgramFolder()), Result::OK);
    // A second Initialize answers 1 and does not load the lying-sizes library over the one already
    // in use.
    EXPECT_EQ(proxy.Initialize(TestLibraryFolder("lying-sizes")), 1);
    StringT<> value;
    // Handle 1 names no open file in the real library, so it answers InvalidArgument. The
    // lying-sizes library would have answered OK with 1023 characters.
    EXPECT_EQ(proxy.GetIniValueStr(1, "fills the first buffer", "default", value), Result::InvalidArgument)
        << "the first library stays the one in use";
    EXPECT_EQ(proxy.Uninitialize(), Result::OK);
    // After the first Uninitialize nothing is loaded, so the second answers 1 instead of OK.
    EXPECT_EQ(proxy.Uninitialize(), 1);
}

TEST(IniFileManagerProxyWinTest, EmptyFolderNeverLoadsALibraryPlantedInTheCurrentFolder)
{
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    // Makes the current folder one that holds a test library of the expected name, so any load
    // that searched the current folder would pick it up.
    ASSERT_TRUE(SetCurrentDirectoryW(TestLibraryFolder("lying-sizes").CStr()));
    CIniFileManagerProxy proxy;
    TQ::TQResult const initialized = proxy.Initialize(StringT<>());
    // The previous folder is restored before any check, so later tests run where they started
    // whatever this one finds.
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(initialized, Result::OK);
    StringT<> value;
    // InvalidArgument with the default text shows that the library from the program's folder
    // answered, not the planted one.
    EXPECT_EQ(proxy.GetIniValueStr(1, "fills the first buffer", "default", value), Result::InvalidArgument);
    EXPECT_EQ(value.Narrow(), "default");
}

TEST(IniFileManagerProxyWinTest, WithoutTheLibraryEveryOperationFailsWithItsDefaults)
{
    TempFolder const empty;
    CIniFileManagerProxy proxy;
    // This folder holds no library, so loading fails. Every later call must still answer Fail and
    // put its outputs to their defaults.
    EXPECT_EQ(proxy.Initialize(TempFolder::ToString(empty.Path())), Result::Fail);
    int handle = 5;
    EXPECT_EQ(proxy.OpenIniFile(L"C:\\x.ini", "1.0.0", "RavikUpdater", handle), Result::Fail);
    // The handle started at 5, so seeing 0 shows the proxy reset it.
    EXPECT_EQ(handle, 0);
    long number = 77;
    EXPECT_EQ(proxy.GetIniValueInt(1, "n", 4, number), Result::Fail);
    EXPECT_EQ(number, 4);
    StringT<> text("kept");
    EXPECT_EQ(proxy.GetIniValueStr(1, "s", "default", text), Result::Fail);
    EXPECT_EQ(text.Narrow(), "default");
    long count = 77;
    EXPECT_EQ(proxy.GetKeyCount(1, "a", count), Result::Fail);
    EXPECT_EQ(count, 0);
    count = 77;
    EXPECT_EQ(proxy.GetArrayCount(1, "a", count), Result::Fail);
    EXPECT_EQ(count, 0);
    text = "kept";
    EXPECT_EQ(proxy.GetKeyNameAt(1, "a", 0, text), Result::Fail);
    EXPECT_TRUE(text.IsEmpty());
    text = "kept";
    EXPECT_EQ(proxy.GetArrayItemAt(1, "a", 0, text), Result::Fail);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(proxy.DoesNodeExist(1, "a"));
    EXPECT_EQ(proxy.WriteIniFile(1), Result::Fail);
    EXPECT_EQ(proxy.CloseIniFile(1, true), Result::Fail);
    EXPECT_EQ(proxy.SetIniValueInt(1, "n", 1), Result::Fail);
    EXPECT_EQ(proxy.SetIniValueStr(1, "s", "x"), Result::Fail);
    EXPECT_EQ(proxy.SetArrayCount(1, "a", 1), Result::Fail);
    EXPECT_EQ(proxy.SetArrayItemAt(1, "a", 0, "x"), Result::Fail);
    EXPECT_EQ(proxy.RemoveArrayItemAt(1, "a", 0), Result::Fail);
    // Nothing was loaded, so there is nothing to unload and the answer is 1.
    EXPECT_EQ(proxy.Uninitialize(), 1);
}

TEST(IniFileManagerProxyWinTest, MissingExportFailsItsOperationAndTheOthersStayBound)
{
    CIniFileManagerProxy proxy;
    // This library lacks one export. Initialize reports Fail but keeps the library loaded, as the
    // second call answering 1 shows.
    EXPECT_EQ(proxy.Initialize(TestLibraryFolder("missing-export")), Result::Fail);
    EXPECT_EQ(proxy.Initialize(TestLibraryFolder("missing-export")), 1) << "the library stays loaded";
    long count = 77;
    EXPECT_EQ(proxy.GetKeyCount(1, "a", count), Result::Fail);
    EXPECT_EQ(count, 0);
    // The exports that were found stay bound and answer through the library. Here the test library
    // answers 3.
    EXPECT_EQ(proxy.GetArrayCount(1, "a", count), Result::OK);
    EXPECT_EQ(count, 3);
}

TEST(IniFileManagerProxyWinTest, SizesTheLibraryGivesAreNotTrusted)
{
    struct Case {
        char const* key;
        TQ::TQResult expected;
        std::string value;
    } const cases[] = {
        {"fills the first buffer", Result::OK, std::string(1023, 'x')},
        {"asks for 0 bytes", Result::Fail, "default"},
        {"asks for -8 bytes", Result::Fail, "default"},
        {"asks for 2000 bytes and fills them", Result::OK, std::string(1999, 'y')},
        {"answers with its default", 1, "default"},
    };
    CIniFileManagerProxy proxy;
    ASSERT_EQ(proxy.Initialize(TestLibraryFolder("lying-sizes")), Result::OK);
    for (Case const& c : cases) {
        StringT<> value;
        EXPECT_EQ(proxy.GetIniValueStr(1, c.key, "default", value), c.expected) << c.key;
        EXPECT_EQ(value.Narrow(), c.value) << c.key;
    }
}

TEST(IniFileManagerProxyWinTest, LongTextComesBackWholeThroughTheSecondCall)
{
    TempFolder const folder;
    CIniFileManagerProxy proxy;
    // An empty folder loads the real library from the program's folder.
    ASSERT_EQ(proxy.Initialize(StringT<>()), Result::OK);
    int handle = 0;
    ASSERT_EQ(proxy.OpenIniFile(folder.PathOf("long.ini"), "1.0.0", "RavikUpdater", handle), Result::OK);
    // 3000 characters exceed the 1023 that a first buffer held above, so the value can only come
    // back whole through a second, larger call.
    std::string const text(3000, 'v');
    EXPECT_EQ(proxy.SetIniValueStr(handle, "long", text.c_str()), Result::OK);
    StringT<> value;
    EXPECT_EQ(proxy.GetIniValueStr(handle, "long", "default", value), Result::OK);
    EXPECT_EQ(value.Narrow(), text);
}

}  // namespace
