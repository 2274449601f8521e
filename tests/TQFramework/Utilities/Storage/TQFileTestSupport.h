// A scratch folder for file tests, named with spaces and non-ASCII characters so that every
// path handed to the file class carries them, and a check of the file layer's exceptions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::Testing {

namespace fs = std::filesystem;

inline StringT<> PathString(fs::path const& path)
{
    return StringT<>(path.native().c_str());
}

// A UTF-8 name as a path of this build.
inline fs::path Utf8Path(std::string const& utf8)
{
    return fs::u8path(utf8);
}

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests run in parallel processes: the test's own name keeps their folders apart.
        ::testing::TestInfo const& test = *::testing::UnitTest::GetInstance()->current_test_info();
        mFolder = fs::temp_directory_path() / Utf8Path(std::string("tq file \xC3\xA9\xE2\x82\xAC ") +
                                                       test.test_suite_name() + "." + test.name() + " " +
                                                       std::to_string(std::random_device()()));
        fs::create_directories(mFolder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    fs::path const& Folder() const { return mFolder; }
    StringT<> FolderString() const { return PathString(mFolder); }

private:
    fs::path mFolder;
};

// The call throws the file layer's runtime error with exactly this message word.
inline void ExpectFileError(std::function<void()> const& call, std::string const& word)
{
    try {
        call();
        ADD_FAILURE() << "no exception; expected \"" << word << "\"";
    } catch (std::runtime_error const& error) {
        std::string const expected = "Runtime Error : " + word + " : ";
        EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected) << error.what();
    }
}

}  // namespace TQ::Testing
