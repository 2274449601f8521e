// The skin of a skin control: its look list and its font attributes. Read directly by the
// control that applies it and by the factory's font overrides.
#pragma once

#include "TQFramework/ControlBase/LookDescriptor.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LSkinDescriptor : public virtual LRefCountedObject {
public:
    // One slot per state index of the control class; a slot may be null.
    using LookList = LRCPtrArray<LLookDescriptor>;

    static constexpr int kFontStyleNotGiven = -1;

    static RCPtr<LSkinDescriptor> Create(StringT<> const& name)
    {
        return RCPtr<LSkinDescriptor>(new LSkinDescriptor(name));
    }

    StringT<> const& GetName() const { return mName; }

    RCPtr<LookList> lookList;
    bool fontInheritsFromParent = false;
    bool fontSizeIsRelative = false;
    StringT<> fontName;
    float fontSize = 0.0f;
    int fontStyle = kFontStyleNotGiven;  // the font's style bits

protected:
    explicit LSkinDescriptor(StringT<> const& name) : mName(name) {}
    ~LSkinDescriptor() override = default;

private:
    StringT<> mName;
};

}  // namespace TQ
