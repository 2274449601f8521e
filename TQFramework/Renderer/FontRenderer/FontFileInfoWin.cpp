// windows.h comes before the other Windows headers.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include "TQFramework/Renderer/FontRenderer/FontFileInfo.h"

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/FontRenderer/FontFileNames.h"
#include "TQFramework/Utilities/Storage/StringArrayT.h"
#include "TQFramework/Utilities/Storage/TQFile.h"

namespace TQ {

// Entries in creation order; Create gives each the current count as its index, so an entry's
// position always equals its mIndex, which GetFilePath relies on.
RCPtrArray<LFontFileInfo> LFontFileInfo::sFontFiles;
// Font unique id to entry, filled lazily by GetFileID so a font resolves its family once; every
// scan clears it with the table.
std::map<int, RCPtr<LFontFileInfo>> LFontFileInfo::sFontMap;

namespace {
// A font file read through TQ::File; read failures count as bytes that are not there.
class FontFileOnDisk : public FontFileBytes {
public:
    // mFile is declared before mLength, so the file is opened before its length is read; a throw
    // from opening reaches RegisterFile, which skips the file.
    explicit FontFileOnDisk(StringT<> const& path)
        : mFile(path, StringT<>(), File::MODE_READ), mLength(mFile.GetLength())
    {}
    unsigned long GetLength() const override { return mLength; }
    // A zero count succeeds without touching the file; a short read or an exception becomes false,
    // which the name parser treats as bytes that are not there.
    bool Read(unsigned long offset, void* out, unsigned long count) override
    {
        try {
            return count == 0 || mFile.Read(out, count, offset) == count;
        } catch (std::exception const&) {
            return false;
        }
    }

private:
    File mFile;
    unsigned long mLength;
};

// Expects the lower-cased subfamily and matches exactly, so "regular", "semibold" or "oblique" all
// land in the regular slot, where a later file of the family overwrites an earlier one.
int SlotOfSubfamily(StringT<> const& subfamily)
{
    if (subfamily == L"bold")
        return LFontFileInfo::SLOT_BOLD;
    if (subfamily == L"italic")
        return LFontFileInfo::SLOT_ITALIC;
    if (subfamily == L"bold italic")
        return LFontFileInfo::SLOT_BOLD_ITALIC;
    return LFontFileInfo::SLOT_REGULAR;
}

// Where an empty slot takes its file from, in order.
constexpr int kFallbacks[LFontFileInfo::SLOT_COUNT][3] = {
    {LFontFileInfo::SLOT_BOLD, LFontFileInfo::SLOT_ITALIC, LFontFileInfo::SLOT_BOLD_ITALIC},
    {LFontFileInfo::SLOT_BOLD_ITALIC, LFontFileInfo::SLOT_REGULAR, LFontFileInfo::SLOT_ITALIC},
    {LFontFileInfo::SLOT_BOLD_ITALIC, LFontFileInfo::SLOT_REGULAR, LFontFileInfo::SLOT_BOLD},
    {LFontFileInfo::SLOT_BOLD, LFontFileInfo::SLOT_ITALIC, LFontFileInfo::SLOT_REGULAR},
};

bool SystemVersionKnown()
{
    OSVERSIONINFOEXW extended = {};
    extended.dwOSVersionInfoSize = sizeof(extended);
    if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&extended)))
        return true;
    OSVERSIONINFOW basic = {};
    basic.dwOSVersionInfoSize = sizeof(basic);
    return GetVersionExW(&basic) != FALSE;
}

void AppendFiles(StringT<> const& folder, wchar_t const* pattern, StringArrayT& files)
{
    StringArrayT found;
    if (Result::Succeeded(File::FindFiles(folder, StringT<>(pattern), found)))
        files.Append(found);
}
}  // namespace

RCPtr<LFontFileInfo> LFontFileInfo::Create()
{
    RCPtr<LFontFileInfo> const entry(new LFontFileInfo(static_cast<int>(sFontFiles.GetCount())));
    sFontFiles.AppendItem(entry);
    return entry;
}

TQResult LFontFileInfo::ScanFontFolder()
{
    sFontMap.clear();
    sFontFiles.Clear();
    wchar_t folder[MAX_PATH] = {};
    if (!SystemVersionKnown() ||
        FAILED(SHGetFolderPathW(nullptr, CSIDL_FONTS, reinterpret_cast<HANDLE>(-1), SHGFP_TYPE_DEFAULT, folder)))
        return Result::Fail;
    return ScanFontFolder(StringT<>(folder));
}

// The .ttc files are registered after the .ttf files, so when both give a family the same slot,
// the collection's path is kept. Returns 0 even for an empty or missing folder.
TQResult LFontFileInfo::ScanFontFolder(StringT<> const& folder)
{
    sFontMap.clear();
    sFontFiles.Clear();
    StringArrayT files;
    AppendFiles(folder, L"*.ttf", files);
    AppendFiles(folder, L"*.ttc", files);
    for (unsigned long i = 0; i < files.GetCount(); ++i)
        RegisterFile(files.GetAt(i));
    return 0;
}

// Every pair of the file writes this path, so a collection can fill slots of several families, and
// a font named for both platforms writes one slot twice.
void LFontFileInfo::RegisterFile(StringT<> const& path)
{
    std::vector<FontFamilyName> names;
    try {
        FontFileOnDisk file(path);
        names = ReadFontFamilyNames(file);
    } catch (std::exception const&) {
        return;  // a file that cannot be opened is skipped
    }
    for (FontFamilyName const& name : names) {
        RCPtr<LFontFileInfo> entry = FindFamily(name.family);
        if (!entry) {
            entry = Create();
            entry->mFamilyName = name.family;
        }
        entry->mPaths[SlotOfSubfamily(name.subfamily)] = path;
    }
}

// Searches from the newest entry back. An empty name finds nothing, which in GetFileID sends the
// font to the system font's family.
RCPtr<LFontFileInfo> LFontFileInfo::FindFamily(StringT<> const& family)
{
    if (family.IsEmpty())
        return RCPtr<LFontFileInfo>();
    for (unsigned long i = sFontFiles.GetCount(); i-- > 0;) {
        if (sFontFiles.GetAt(i)->mFamilyName == family)
            return sFontFiles.GetAt(i);
    }
    return RCPtr<LFontFileInfo>();
}

// Checks before each copy and stops at the first filled candidate. With bold italic empty and
// regular a.ttf, italic first copies the empty path, then a.ttf, and returns at the next check.
// With all three empty, the slot stays empty and maps to an empty path.
void LFontFileInfo::FillSlot(int slot)
{
    for (int const from : kFallbacks[slot]) {
        if (!mPaths[slot].IsEmpty())
            return;
        mPaths[slot] = mPaths[from];
    }
}

int LFontFileInfo::GetFileID(ConstRCPtr<LFont> const& font)
{
    // Once resolved, a font keeps its entry even if the system font changes; a font whose family
    // and system family are both unknown is not cached, so it throws every time.
    int const uniqueId = LFont::GetUniqueID(font);
    auto found = sFontMap.find(uniqueId);
    if (found == sFontMap.end()) {
        RCPtr<LFontFileInfo> entry = FindFamily(font->GetName());
        StringT<> systemFamily;
        float systemSize = 0;
        LFont::FontStyle systemStyle = 0;
        if (!entry && GetTheApp() &&
            Result::Succeeded(GetTheApp()->GetSystemFont(systemFamily, systemSize, systemStyle)))
            entry = FindFamily(systemFamily);
        if (!entry)
            TQ_THROW_NO_MESSAGE(RuntimeError);
        found = sFontMap.emplace(uniqueId, entry).first;
    }
    // Underline and strike-out (4, 8) are drawn, not files: the slot is bold and italic only.
    // A font without style (negative) is plain.
    int const style = font->GetStyle();
    int const slot = style < 0 ? SLOT_REGULAR : style & SLOT_BOLD_ITALIC;
    found->second->FillSlot(slot);
    // Entry 5 with style 6 (italic plus underline): slot 6 & 3 = 2, face id 5 x 4 + 2 = 22.
    return found->second->mIndex * SLOT_COUNT + slot;
}

StringT<> LFontFileInfo::GetFilePath(int faceId)
{
    // The inverse of GetFileID's id: 22 gives entry 22 >> 2 = 5 and slot 22 & 3 = 2.
    int const entry = faceId >> 2;
    if (entry < 0 || static_cast<unsigned long>(entry) >= sFontFiles.GetCount())
        return StringT<>();
    return sFontFiles.GetAt(entry)->mPaths[faceId & 3];
}

}  // namespace TQ
