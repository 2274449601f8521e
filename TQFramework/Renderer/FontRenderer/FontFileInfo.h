// The Windows build's table of font files: one entry per family found in the Fonts folder,
// with the file of each of the four styles. Windows offers no lookup from a family name to a
// file, so the FreeType font renderer scans the folder once and asks the table for each font.
//
// A font's face id is entry index x 4 + slot (0 regular, 1 bold, 2 italic, 3 bold italic);
// the slot comes from the style's bold and italic bits, so underlined and struck-out fonts use
// their family's files. A request for an empty slot fills it, permanently, from the family's
// other files. Family names match with their letter case.
//
// User-interface thread only: the table and the font map are not locked.
#pragma once

#include <map>

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LFont;

class LFontFileInfo : public virtual LRefCountedObject {
public:
    enum Slot { SLOT_REGULAR = 0, SLOT_BOLD = 1, SLOT_ITALIC = 2, SLOT_BOLD_ITALIC = 3, SLOT_COUNT = 4 };

    // A new entry at the end of the table.
    static RCPtr<LFontFileInfo> Create();

    // Empties the table and the font map and scans the system's Fonts folder: 0, or the
    // general failure when the system's version or the folder cannot be found.
    static TQResult ScanFontFolder();
    // The same for a folder of the caller's choice: its .ttf files, then its .ttc files.
    static TQResult ScanFontFolder(StringT<> const& folder);

    // The font's face id: its family's entry, else the application's system font family's;
    // neither gives a runtime error. The entry is kept for the font's unique id.
    static int GetFileID(ConstRCPtr<LFont> const& font);
    // The file of a face id; empty for an id outside the table.
    static StringT<> GetFilePath(int faceId);

    StringT<> const& GetFamilyName() const { return mFamilyName; }
    StringT<> const& GetPath(int slot) const { return mPaths[slot]; }
    int GetIndex() const { return mIndex; }

private:
    explicit LFontFileInfo(int index) : mIndex(index) {}
    ~LFontFileInfo() override = default;

    static void RegisterFile(StringT<> const& path);
    static RCPtr<LFontFileInfo> FindFamily(StringT<> const& family);
    // The slot's file, filled from the family's others when empty.
    void FillSlot(int slot);

    StringT<> mFamilyName;
    StringT<> mPaths[SLOT_COUNT];
    int mIndex;

    static RCPtrArray<LFontFileInfo> sFontFiles;
    static std::map<int, RCPtr<LFontFileInfo>> sFontMap;
};

}  // namespace TQ
