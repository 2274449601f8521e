// The open dialog of the Windows build: the common "Open" dialog (GetOpenFileNameW), run
// modally on the calling thread, whose COM initialisation the dialog object holds for its
// lifetime. It starts in the folder of the last file chosen through the same object.
// windows.h comes before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commdlg.h>
#include <objbase.h>
// clang-format on

#include "TQFramework/Application/FileDialog.h"

#include <vector>

#include "TQFramework/Application/FileDialogWin.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/RootWindow.h"

namespace TQ {

namespace {
// Characters of the chosen file's buffer, its terminating NUL included.
constexpr DWORD kFileBufferCharacters = 2600;

FileDialogSystem::OpenFunction sOpenFunction = &GetOpenFileNameW;
}  // namespace

void FileDialogSystem::SetOpenFunction(OpenFunction function)
{
    sOpenFunction = function ? function : &GetOpenFileNameW;
}

struct FileDialogData {
    OPENFILENAMEW record = {};
    StringT<> file;
    StringT<> fileTitle;
    // Where the dialog starts; the record points at its text.
    StringT<> initialFolder;
};

namespace {
// The "|"-separated description and pattern pairs as the list of NUL-terminated texts, ended by
// a second NUL, that the dialog expects.
std::vector<wchar_t> FilterList(StringT<> const& filter)
{
    std::vector<wchar_t> list(filter.CStr(), filter.CStr() + filter.GetLength());
    list.resize(list.size() + 2, L'\0');
    for (wchar_t& c : list) {
        if (c == L'|')
            c = L'\0';
    }
    return list;
}

// The dialog appends its default extension to a name typed without one, so the extension
// goes without the pattern's "*." ("*.bin" gives "bin").
StringT<> ExtensionOf(StringT<> const& defaultExtension)
{
    long start = 0;
    while (defaultExtension.GetCharAt(start) == L'*' || defaultExtension.GetCharAt(start) == L'.')
        ++start;
    return defaultExtension.GetSubString(start);
}

// The active root window's window, or none. The owner takes no input while the dialog is open;
// without one the window behind the dialog would still take clicks and keys.
HWND ActiveRootWindowHandle()
{
    LFrameworkApp const* const app = GetTheApp();
    if (!app)
        return nullptr;
    RCPtr<LRootWindow> const& active = app->GetActiveRootWindow();
    return !active ? nullptr : reinterpret_cast<HWND>(active->GetWindowHandle());
}

StringT<> FolderOf(StringT<> const& path)
{
    long const lastSeparator = path.LastIndexOf(L'\\');
    return lastSeparator < 0 ? path : path.Left(lastSeparator);
}
}  // namespace

LFileDialog::LFileDialog(StringT<> const& initialFolder) : mData(std::make_unique<FileDialogData>())
{
    CoInitialize(nullptr);
    mData->initialFolder = initialFolder;
    OPENFILENAMEW& record = mData->record;
    record.lStructSize = sizeof record;
    record.nMaxFile = kFileBufferCharacters;
    record.nMaxFileTitle = kFileBufferCharacters;
    record.lpstrInitialDir = mData->initialFolder.CStr();
    record.Flags = OFN_EXPLORER | OFN_ENABLESIZING;
}

LFileDialog::~LFileDialog()
{
    CoUninitialize();
}

RCPtr<LFileDialog> LFileDialog::Create(StringT<> const& initialFolder)
{
    return RCPtr<LFileDialog>(new LFileDialog(initialFolder));
}

TQResult LFileDialog::FileOpenDoModal(StringT<> const& filter, StringT<> const& defaultExtension,
                                      StringT<> const& title, bool multipleSelection)
{
    OPENFILENAMEW& record = mData->record;
    mData->file.Clear();
    mData->fileTitle.Clear();
    record.lpstrFile = mData->file.Lock(kFileBufferCharacters);
    record.lpstrFileTitle = mData->fileTitle.Lock(kFileBufferCharacters);
    record.lpstrFile[0] = L'\0';
    record.lpstrFileTitle[0] = L'\0';
    std::vector<wchar_t> const filterList = FilterList(filter);
    record.lpstrFilter = filterList.data();
    StringT<> const extension = ExtensionOf(defaultExtension);
    record.lpstrDefExt = extension.CStr();
    record.lpstrTitle = title.CStr();
    // The dialog object is made with its screen, before that screen's window is shown: the
    // owner is the window active when the dialog opens.
    record.hwndOwner = ActiveRootWindowHandle();
    // These stay for later calls of the same dialog.
    record.Flags |= OFN_READONLY | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    if (multipleSelection)
        record.Flags |= OFN_ALLOWMULTISELECT;

    bool const chosen = sOpenFunction(&record) != FALSE;
    mData->file.Release();
    mData->fileTitle.Release();
    record.lpstrFile = nullptr;
    record.lpstrFileTitle = nullptr;
    record.lpstrFilter = nullptr;
    record.lpstrDefExt = nullptr;
    record.lpstrTitle = nullptr;
    if (!chosen)
        return Result::Fail;
    mData->initialFolder = FolderOf(mData->file);
    record.lpstrInitialDir = mData->initialFolder.CStr();
    return Result::OK;
}

StringT<> LFileDialog::GetFileName() const
{
    return mData->file;
}

}  // namespace TQ
