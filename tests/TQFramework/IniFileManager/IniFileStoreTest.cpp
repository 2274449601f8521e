// The settings store of both builds (in process on Linux, inside "Stowlane.dll" on Windows),
// given key paths as the UTF-8 bytes the settings library receives, invalid ones included.
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "TQFramework/IniFileManager/IniFileStore.h"
#include "tests/support/TempFolder.h"

namespace Result = TQ::Result;
using TQ::IniFileStore;

namespace {

// Reads the file as raw bytes so that the tests can compare it byte for byte; a file that cannot
// be opened gives an empty string.
std::string ReadBytes(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class IniFileStoreTest : public testing::Test {
protected:
    // A written file with one value and one array, open again in the store.
    IniFileStore::Handle OpenWrittenFile()
    {
        // Each call saves one value and reopens the file, so every caller starts from the same
        // saved file and a fresh handle.
        IniFileStore::Handle handle = 0;
        EXPECT_EQ(mStore.Open(mPath, "1.0.0", "RavikUpdater", handle), Result::OK);
        EXPECT_EQ(mStore.SetInt(handle, "CurrentSkinIndex", 1), Result::OK);
        // Closing with true stores the value before the reopen, which the tests rely on to have a
        // file with content.
        EXPECT_EQ(mStore.Close(handle, true), Result::OK);
        EXPECT_EQ(mStore.Open(mPath, "1.0.0", "RavikUpdater", handle), Result::OK);
        return handle;
    }

    TempFolder mFolder;
    // Built from mFolder, which works only because mFolder is declared above this member and
    // members are constructed in declaration order.
    std::string const mPath = mFolder.PathOf("settings.ini").Narrow();
    IniFileStore mStore;
};

TEST_F(IniFileStoreTest, EverySetterRefusesAKeyPathAPropertyListCannotHoldAndChangesNothing)
{
    struct Case {
        char const* name;
        std::string path;
    } const cases[] = {
        {"control character in the first part", "bad\x01.value"},
        {"control character in the last part", "new.bad\x1f"},
        {"control character before an index", "fresh\x02[0]"},
        {"truncated sequence in the first part", "\xC3.value"},
        {"stray byte in the last part", "new.\xFF"},
        {"continuation byte alone", "new.\x80"},
        {"overlong form", "new.\xC0\xAF"},
        {"UTF-16 surrogate", "new.\xED\xA0\x80"},
        {"non-character U+FFFE", "new.\xEF\xBF\xBE"},
    };
    struct Setter {
        char const* name;
        std::function<TQ::TQResult(IniFileStore&, IniFileStore::Handle, std::string const&)> call;
    } const setters[] = {
        {"SetInt", [](IniFileStore& s, IniFileStore::Handle h, std::string const& p) { return s.SetInt(h, p, 2); }},
        {"SetString",
         [](IniFileStore& s, IniFileStore::Handle h, std::string const& p) { return s.SetString(h, p, "text"); }},
        {"SetArrayCount",
         [](IniFileStore& s, IniFileStore::Handle h, std::string const& p) { return s.SetArrayCount(h, p, 1); }},
        {"SetArrayItemAt",
         [](IniFileStore& s, IniFileStore::Handle h, std::string const& p) { return s.SetArrayItemAt(h, p, 0, "x"); }},
        {"RemoveArrayItemAt",
         [](IniFileStore& s, IniFileStore::Handle h, std::string const& p) { return s.RemoveArrayItemAt(h, p, 0); }},
    };
    // These are the reference bytes: after any setter refuses a bad path, a close with true must
    // leave the file exactly as it is here.
    IniFileStore::Handle const first = OpenWrittenFile();
    EXPECT_EQ(mStore.Close(first, false), Result::OK);
    std::string const written = ReadBytes(mFolder.Path() / "settings.ini");
    for (Case const& c : cases) {
        for (Setter const& setter : setters) {
            SCOPED_TRACE(std::string(c.name) + ", " + setter.name);
            // A fresh save and open for each case and setter, so no refusal is checked against the
            // state an earlier round left behind.
            IniFileStore::Handle const handle = OpenWrittenFile();
            // A refusal must report Fail and also leave a reason in LastFailure.
            EXPECT_EQ(setter.call(mStore, handle, c.path), Result::Fail);
            EXPECT_FALSE(mStore.LastFailure().empty());
            // Closing with true after the refusal must still succeed and write back identical
            // bytes, so the refused path left nothing to store.
            EXPECT_EQ(mStore.Close(handle, true), Result::OK);
            EXPECT_EQ(ReadBytes(mFolder.Path() / "settings.ini"), written);
            // The file must still open after the rewrite, so nothing was stored that would stop it
            // from being read.
            IniFileStore::Handle reopened = 0;
            EXPECT_EQ(mStore.Open(mPath, "1.0.0", "RavikUpdater", reopened), Result::OK);
            EXPECT_EQ(mStore.Close(reopened, false), Result::OK);
        }
    }
}

TEST_F(IniFileStoreTest, VersionOrProductAPropertyListCannotHoldIsRefusedWithoutAHandle)
{
    struct Case {
        char const* version;
        char const* product;
    } const cases[] = {
        {"1.0\x01", "RavikUpdater"},
        {"1.0.\xFF", "RavikUpdater"},
        {"1.0.0", "Ravik\x1bUpdater"},
        {"1.0.0", "Ravik\xC3"},
    };
    // In each case a single bad byte sequence sits in either the version or the product, while the
    // other field is good.
    for (Case const& c : cases) {
        IniFileStore::Handle handle = 0;
        EXPECT_EQ(mStore.Open(mPath, c.version, c.product, handle), Result::Fail) << c.version << c.product;
        // The handle keeps the 0 it was given, so a refused open hands out nothing that could
        // later be closed.
        EXPECT_EQ(handle, 0);
    }
}

}  // namespace
