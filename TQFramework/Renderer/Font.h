// A font description: face name, size in points and style bits. Fonts are interned: Create
// hands out the registered font whose name matches ignoring case and whose size and style
// are equal, so each description exists once, with a process-unique id (from 1, never
// reused) that text renderers key their caches by.
//
// The registry's reference is a contained one: when the last reference from outside goes,
// the font leaves the registry and dies. Line height, ascent and descent are measured once,
// on first request, through the application's measurement renderer; without one, or when
// the measurement fails, nothing is stored and the next request measures again.
//
// User-interface thread only; only the registry's first creation is guarded.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LFont : public virtual LRefCountedObject {
public:
    // Style bits: bold 1, italic 2, underline 4, strike-out 8; 0 plain. A skin that names no
    // style holds -1.
    using FontStyle = int;

    static RCPtr<LFont> Create(StringT<> const& name, float size, FontStyle style);
    static RCPtrArray<LFont>& GetFontsInUse();
    // The registry index of the matching font, -1 when none matches.
    static long FindFontInUse(StringT<> const& name, float size, FontStyle style);
    // The registered font with that id, or the shared null pointer.
    static RCPtr<LFont> const& GetFontFromUniqueID(int const& id);
    // The font's unique id; 0 for no font.
    static int GetUniqueID(ConstRCPtr<LFont> const& font);

    // The name the font was first created with, letter case included.
    StringT<> const& GetName() const { return mName; }
    float GetSize() const { return mSize; }
    FontStyle GetStyle() const { return mStyle; }

    // -1 while the font could not be measured.
    int GetLineHeight() const;
    // Negative: from the baseline up to the top of the line.
    int GetAscent() const;
    // Positive: from the baseline down to the bottom of the line.
    int GetDescent() const;

    // Names compared case-sensitively, sizes and styles exactly; the id takes no part.
    bool operator!=(LFont const& other) const;
    bool operator==(LFont const& other) const { return !(*this != other); }

    // Leaves the registry; the general failure code when the font is not in it.
    TQResult RemoveContainedReferences() override;

private:
    LFont(StringT<> const& name, float size, FontStyle style);
    ~LFont() override = default;

    static int sUniqueID;

    StringT<> mName;
    float mSize;
    FontStyle mStyle;
    mutable int mLineHeight = -1;
    mutable int mAscent = 0;
    mutable int mDescent = 0;
    int mUniqueID;
};

}  // namespace TQ
