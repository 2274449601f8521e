// The open dialog answered as a user would: a thread finds the dialog by its title, reads what
// it shows, types a file name and presses Open, or cancels.
// windows.h comes before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>
// clang-format on

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include "TQFramework/Application/FileDialog.h"
#include "TQFramework/Application/FileDialogWin.h"
#include "tests/support/TempFolder.h"

namespace TQ {
namespace {

constexpr char kUpdaterFilter[] = "Firmware Files (*.bin)|*.bin|All files (*.*)|*.*";

// What the dialog showed when it came.
struct Shown {
    std::wstring folder;
    std::vector<std::wstring> types;
    // The text of a message box that the dialog showed in answer, if any.
    std::wstring complaint;
};

// Answers the dialog with this title once it shows: types the name (a full path or a name in
// the shown folder) and presses Open; with no name, cancels.
class DialogAnswerer {
public:
    DialogAnswerer(std::wstring title, std::wstring name)
        : mThread([this, title, name] {
              for (int tries = 0; tries < 1000 && !mStop; ++tries) {
                  if (HWND const dialog = FindWindowW(L"#32770", title.c_str())) {
                      Answer(dialog, name);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {}
    ~DialogAnswerer()
    {
        mStop = true;
        mThread.join();
    }
    Shown const& GetShown() const { return mShown; }

private:
    void Answer(HWND dialog, std::wstring const& name)
    {
        // The list of types and the folder are filled while the dialog initialises.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        wchar_t folder[MAX_PATH] = {};
        SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
        mShown.folder = folder;
        HWND const types = GetDlgItem(dialog, cmb1);
        for (LRESULT i = 0, count = SendMessageW(types, CB_GETCOUNT, 0, 0); i < count; ++i)
            mShown.types.push_back(ListText(types, i));
        if (name.empty()) {
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        SendMessageW(dialog, CDM_SETCONTROLTEXT, GetDlgItem(dialog, cmb13) ? cmb13 : edt1,
                     reinterpret_cast<LPARAM>(name.c_str()));
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        // A dialog that does not accept the name complains in a message box and stays: the
        // complaint is kept, and both are closed so that the test ends.
        for (int tries = 0; tries < 300 && IsWindow(dialog); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!IsWindow(dialog))
            return;
        if (HWND const box = GetLastActivePopup(dialog); box && box != dialog) {
            mShown.complaint = StaticText(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }

    static std::wstring StaticText(HWND box)
    {
        std::wstring text;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t part[1024] = {};
            GetWindowTextW(child, part, 1024);
            text += part;
            text += L"|";
        }
        return text;
    }

    static std::wstring ListText(HWND combo, LRESULT index)
    {
        std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        return text.c_str();
    }

    Shown mShown;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

class FileDialogWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(mFolder.Path() / "A");
        std::filesystem::create_directories(mFolder.Path() / "B");
        mFolder.Write("A/Firmware.bin", {1});
        mFolder.Write("B/Other.bin", {2});
    }

    std::wstring In(char const* relative) const
    {
        return StringT<>((mFolder.Path() / relative).make_preferred().u8string().c_str()).CStr();
    }

    // Runs the dialog with this answer; the result and what the dialog showed.
    TQResult Run(LFileDialog& dialog, std::wstring const& title, std::wstring const& answer, Shown& shown)
    {
        DialogAnswerer const answerer(title, answer);
        TQResult const result = dialog.FileOpenDoModal(kUpdaterFilter, "*.bin", title.c_str(), false);
        shown = answerer.GetShown();
        return result;
    }

    TempFolder mFolder;
};

TEST_F(FileDialogWinTest, ShowsTheFilterAndGivesTheChosenFile)
{
    RCPtr<LFileDialog> const dialog = LFileDialog::Create(In("A").c_str());
    Shown shown;
    ASSERT_EQ(Run(*dialog, L"Choose the firmware", L"Firmware.bin", shown), Result::OK);
    EXPECT_EQ(shown.types, (std::vector<std::wstring>{L"Firmware Files (*.bin)", L"All files (*.*)"}));
    EXPECT_EQ(shown.folder, In("A"));
    EXPECT_EQ(std::wstring(dialog->GetFileName().CStr()), In("A/Firmware.bin"));
}

TEST_F(FileDialogWinTest, TheNextDialogStartsInTheLastChosenFilesFolder)
{
    RCPtr<LFileDialog> const dialog = LFileDialog::Create(In("A").c_str());
    Shown shown;
    ASSERT_EQ(Run(*dialog, L"First", In("B/Other.bin"), shown), Result::OK);
    EXPECT_EQ(shown.folder, In("A"));
    ASSERT_EQ(Run(*dialog, L"Second", L"Other.bin", shown), Result::OK);
    EXPECT_EQ(shown.folder, In("B"));
    EXPECT_EQ(std::wstring(dialog->GetFileName().CStr()), In("B/Other.bin"));
}

TEST_F(FileDialogWinTest, CancelGivesAFailureAnEmptyNameAndKeepsTheFolder)
{
    RCPtr<LFileDialog> const dialog = LFileDialog::Create(In("A").c_str());
    Shown shown;
    ASSERT_EQ(Run(*dialog, L"Chosen first", L"Firmware.bin", shown), Result::OK);
    EXPECT_EQ(Run(*dialog, L"Then cancelled", L"", shown), Result::Fail);
    EXPECT_TRUE(dialog->GetFileName().IsEmpty());
    EXPECT_EQ(Run(*dialog, L"Then cancelled again", L"", shown), Result::Fail);
    EXPECT_EQ(shown.folder, In("A"));
}

// The record the dialog is given, and paths that wine's dialog cannot be driven to (it fails
// on folders longer than its fixed buffers): the system call is replaced by one that records
// and answers.
class RecordedDialog {
public:
    RecordedDialog() { FileDialogSystem::SetOpenFunction(&Open); }
    ~RecordedDialog() { FileDialogSystem::SetOpenFunction(nullptr); }

    static inline std::wstring answer;
    static inline OPENFILENAMEW seen;
    static inline std::vector<wchar_t> filter;
    static inline std::wstring initialFolder, defaultExtension, title;

private:
    static BOOL WINAPI Open(OPENFILENAMEW* record)
    {
        seen = *record;
        filter.clear();
        for (wchar_t const* c = record->lpstrFilter; c[0] || c[1]; ++c)
            filter.push_back(*c);
        initialFolder = record->lpstrInitialDir ? record->lpstrInitialDir : L"";
        defaultExtension = record->lpstrDefExt ? record->lpstrDefExt : L"";
        title = record->lpstrTitle ? record->lpstrTitle : L"";
        if (answer.empty() || answer.size() >= record->nMaxFile)
            return FALSE;
        std::copy(answer.begin(), answer.end() + 1, record->lpstrFile);
        return TRUE;
    }
};

TEST(FileDialogRecord, WhatTheDialogIsGiven)
{
    RecordedDialog const recorder;
    RecordedDialog::answer = L"C:\\Firmware\\New\\Update.bin";
    RCPtr<LFileDialog> const dialog = LFileDialog::Create("C:\\Start");
    ASSERT_EQ(dialog->FileOpenDoModal(kUpdaterFilter, "*.bin", "Select", false), Result::OK);
    OPENFILENAMEW const& record = RecordedDialog::seen;
    EXPECT_EQ(record.lStructSize, sizeof(OPENFILENAMEW));
    EXPECT_EQ(record.hwndOwner, nullptr);
    EXPECT_EQ(record.nMaxFile, 2600u);
    EXPECT_EQ(record.nMaxFileTitle, 2600u);
    EXPECT_EQ(record.Flags, 0x881005u);
    std::wstring const pairs(RecordedDialog::filter.begin(), RecordedDialog::filter.end());
    EXPECT_EQ(pairs, std::wstring(L"Firmware Files (*.bin)\0*.bin\0All files (*.*)\0*.*", 48));
    EXPECT_EQ(RecordedDialog::initialFolder, L"C:\\Start");
    EXPECT_EQ(RecordedDialog::defaultExtension, L"bin");  // appended to a name typed without one
    EXPECT_EQ(RecordedDialog::title, L"Select");
    EXPECT_EQ(std::wstring(dialog->GetFileName().CStr()), L"C:\\Firmware\\New\\Update.bin");

    // Multiple selection stays asked for; the folder of the chosen file comes next.
    RecordedDialog::answer = L"C:\\Firmware\\Other.bin";
    ASSERT_EQ(dialog->FileOpenDoModal(kUpdaterFilter, "*.bin", "Select", true), Result::OK);
    ASSERT_EQ(dialog->FileOpenDoModal(kUpdaterFilter, "*.bin", "Select", false), Result::OK);
    EXPECT_EQ(RecordedDialog::seen.Flags, 0x881205u);
    EXPECT_EQ(RecordedDialog::initialFolder, L"C:\\Firmware");
}

TEST(FileDialogRecord, APathOf2599CharactersComesWhole)
{
    RecordedDialog const recorder;
    std::wstring path = L"C:";
    while (path.size() < 2599 - 4 - 200)
        path += L"\\" + std::wstring(199, L'd');
    path += L"\\" + std::wstring(2599 - path.size() - 5, L'f') + L".bin";
    ASSERT_EQ(path.size(), 2599u);
    RecordedDialog::answer = path;
    RCPtr<LFileDialog> const dialog = LFileDialog::Create("C:\\");
    ASSERT_EQ(dialog->FileOpenDoModal(kUpdaterFilter, "*.bin", "Select", false), Result::OK);
    EXPECT_EQ(std::wstring(dialog->GetFileName().CStr()), path);
    EXPECT_EQ(RecordedDialog::initialFolder, L"C:\\");

    RecordedDialog::answer.clear();  // cancelled
    EXPECT_EQ(dialog->FileOpenDoModal(kUpdaterFilter, "*.bin", "Select", false), Result::Fail);
    EXPECT_EQ(RecordedDialog::initialFolder, path.substr(0, path.rfind(L'\\')));
    EXPECT_TRUE(dialog->GetFileName().IsEmpty());
}

}  // namespace
}  // namespace TQ
