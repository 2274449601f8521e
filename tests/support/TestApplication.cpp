/*
 * Answers the test application's services from fields the test sets. Folders lie in a private
 * temporary folder, the clocks are counters moved by AdvanceClock, and the settings manager is
 * made on first use.
 */
#include "tests/support/TestApplication.h"

#include <filesystem>

namespace {

// The index is the folder id, so "bin" is folder 0.
char const* const kFolderNames[] = {"bin", "Resources", "Shared", "User", "Home"};

}  // namespace

TestApplication::TestApplication(Setup const& setup)
    : LFrameworkApp(setup.controlFactory, setup.frameworkStrings, setup.commandLine),
      mTempFolder(std::make_unique<TempFolder>())
{
    for (int id = 0; id < static_cast<int>(std::size(kFolderNames)); ++id) {
        std::filesystem::path const path = mTempFolder->Path() / kFolderNames[id];
        std::filesystem::create_directories(path);
        mFolders[id] = TempFolder::ToString(path);
    }
    // A given program folder only replaces the mapping for id 0; the "bin" folder is still
    // created.
    if (!setup.programFolder.IsEmpty())
        mFolders[0] = setup.programFolder;
}

TestApplication::TestApplication(TQ::StringT<> programFolder)
    : TestApplication(
          Setup{TQ::RCPtr<TQ::LControlFactory>(), TQ::RCPtr<TQ::LStringTable>(), TQ::StringT<>(), programFolder})
{}

TestApplication::~TestApplication() = default;

void TestApplication::AdvanceClock(std::uint32_t milliseconds)
{
    mMilliseconds += milliseconds;  // unsigned: wraps at 2^32 as the platform clock does
    // Example: 1500 ms adds 1.5 to the seconds clock, which is a double and does not wrap.
    mSeconds += milliseconds / 1000.0;
}

unsigned long TestApplication::GetCursorHandle(TQ::StringT<> const& name)
{
    auto const found = cursorHandles.find(name.Narrow());
    return found == cursorHandles.end() ? 0 : found->second;
}

TQ::TQResult TestApplication::GetSystemFont(TQ::StringT<>& faceName, float& size, int& style) const
{
    if (systemFontFails) {
        // On failure the outputs are cleared rather than left as they were.
        faceName.Clear();
        size = 0;
        style = 0;
        return TQ::Result::Fail;
    }
    faceName = systemFontName;
    size = systemFontSize;
    style = systemFontStyle;
    return TQ::Result::OK;
}

TQ::StringT<> TestApplication::GetFolder(int folderId) const
{
    auto const found = mFolders.find(folderId);
    // SetFolder may add ids beyond 0 to 4; any id without a mapping throws.
    if (found == mFolders.end())
        TQ_THROW(OutOfRange, "Unknown Path ID.");
    return found->second;
}

TQ::TQResult TestApplication::GetSystemDateTime(TQ::DateTime& out)
{
    out = dateTime;
    return TQ::Result::OK;
}

TQ::TQResult TestApplication::GetKeyState(TQ::VirtualKey key, bool& down, bool& toggled) const
{
    // In this mode, down and toggled keep whatever values the caller passed in.
    if (keyStateLeavesOutputs)
        return TQ::Result::OK;
    auto const found = mKeys.find(key);
    // A key that was never set reads as up and not toggled.
    down = found != mKeys.end() && found->second.down;
    toggled = found != mKeys.end() && found->second.toggled;
    return TQ::Result::OK;
}

long TestApplication::MessageBox(TQ::StringT<> const& text, TQ::StringT<> const& caption, TQ::MessageBoxType type) const
{
    // The method is const, yet it records the box through the mutable messageBoxes.
    messageBoxes.push_back({text.Narrow(), caption.Narrow(), type});
    return messageBoxAnswer;
}

TQ::TQResult TestApplication::SetMousePosition(TQ::PointT<long> const& point) const
{
    mousePosition = point;
    return TQ::Result::OK;
}

TQ::LIniFileManager& TestApplication::GetTheIniFileManager()
{
    // Made once on the first call and reused afterwards.
    if (!mIniFileManager)
        mIniFileManager = TQ::LIniFileManager::Create();
    return *mIniFileManager;
}

int TestApplication::GetIniFileHandle(TQ::IniFileID id) const
{
    auto const found = iniFileHandles.find(id);
    return found == iniFileHandles.end() ? 0 : found->second;
}
