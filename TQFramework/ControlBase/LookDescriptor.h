// How one look of a control is assembled: a client part and non-client parts docked to the
// control's edges, and where the label text goes (a box given relative to the control's size
// plus absolute offsets) with the part whose colour the text takes.
#pragma once

#include "TQFramework/ControlBase/DockedPart.h"
#include "TQFramework/ControlBase/VisualPartDescriptor.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LLookDescriptor : public virtual LRefCountedObject {
public:
    using DockedParts = RCPtrArray<LDockedPart>;

    // Never throws: a failure while constructing gives null.
    static RCPtr<LLookDescriptor> Create(StringT<> const& name) noexcept;

    StringT<> const& GetName() const { return mName; }

    TQResult SetClientPart(RCPtr<LDockedPart> const& part);
    // Appends the part; returns its index. Non-client parts draw and hit-test in this order.
    TQResult AddNonClientPart(RCPtr<LDockedPart> const& part);
    // Stores the text box and alignments and marks the look as having text; returns 0.
    TQResult SetTextAttributes(float leftRel, int leftAbs, float rightRel, int rightAbs, float hAlign, float topRel,
                               int topAbs, float bottomRel, int bottomAbs, float vAlign,
                               RCPtr<LVisualPartDescriptor> const& foregroundPart);

    RCPtr<LDockedPart> const& GetClientPart() const { return mClientPart; }
    DockedParts const& GetNonClientParts() const { return mNonClientParts; }
    bool HasTextAttributes() const { return mHasTextAttributes; }
    float GetTextLeftRel() const { return mTextLeftRel; }
    int GetTextLeftAbs() const { return mTextLeftAbs; }
    float GetTextRightRel() const { return mTextRightRel; }
    int GetTextRightAbs() const { return mTextRightAbs; }
    float GetTextTopRel() const { return mTextTopRel; }
    int GetTextTopAbs() const { return mTextTopAbs; }
    float GetTextBottomRel() const { return mTextBottomRel; }
    int GetTextBottomAbs() const { return mTextBottomAbs; }
    float GetTextHAlign() const { return mTextHAlign; }
    float GetTextVAlign() const { return mTextVAlign; }
    RCPtr<LVisualPartDescriptor> const& GetTextForegroundPartRCPtr() const { return mTextForegroundPart; }

    // The text box of a control of that size, in the control's coordinates.
    RectT<float> GetTextBox(SizeT<float> const& size) const;
    // How much the text box grows per pixel of control width and height.
    PointT<float> GetTextBoxPixelsPerPixel() const;

protected:
    explicit LLookDescriptor(StringT<> const& name) : mName(name) {}
    ~LLookDescriptor() override = default;

private:
    StringT<> mName;
    RCPtr<LDockedPart> mClientPart;
    DockedParts mNonClientParts;
    bool mHasTextAttributes = false;
    float mTextLeftRel = 0.0f;
    int mTextLeftAbs = 0;
    float mTextRightRel = 0.0f;
    int mTextRightAbs = 0;
    float mTextHAlign = 0.0f;
    float mTextTopRel = 0.0f;
    int mTextTopAbs = 0;
    float mTextBottomRel = 0.0f;
    int mTextBottomAbs = 0;
    float mTextVAlign = 0.0f;
    RCPtr<LVisualPartDescriptor> mTextForegroundPart;
};

}  // namespace TQ
