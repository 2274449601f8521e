// The row of a list box: it shows one item (text, selected or not, alternative look, separator)
// in one of fourteen looks (ListBoxItemLook.h). A list box creates its rows and relabels them
// as it scrolls; a row is also created on its own for its skin class names.
//
// User-interface thread only.
#pragma once

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ObjectBase/TaggableObject.h"
#include "TQFramework/Utilities/Storage/RelocatingVector.h"

namespace TQ {

class LListBoxItem : public LControl {
public:
    // What a list box keeps per item. A plain value: a counted pointer and plain values only, so
    // that it may change place as bytes (IsByteRelocatable below).
    class ListItemState {
    public:
        RCPtr<LTaggableObject> const& GetItemData() const { return mItemData; }
        void SetItemData(RCPtr<LTaggableObject> const& data) { mItemData = data; }
        double GetValue() const { return mValue; }
        void SetValue(double value) { mValue = value; }
        bool GetUseAltLook() const { return mUseAltLook; }
        void SetUseAltLook(bool use) { mUseAltLook = use; }
        bool IsSeparator() const { return mSeparator; }
        void SetIsSeparator(bool separator) { mSeparator = separator; }

    private:
        RCPtr<LTaggableObject> mItemData;
        double mValue = 0.0;  // 0.5 or more: selected
        bool mUseAltLook = false;
        bool mSeparator = false;
    };

    LListBoxItem(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    // With the parent handling the mouse, the parent takes the capture at the matching point
    // of its own coordinates (its answer returned); otherwise the control's own capture.
    TQResult SetMouseCapture(MouseButton button, PointT<long> point) override;
    void ProcessValueChange() override;
    ~LListBoxItem() override;
    // Not focusable, for every skin applied. 0.
    TQResult InitializeSkin() override;
    // The full text while it is cropped, else the base's tool tip.
    StringT<> GetToolTipText() const override;

    virtual unsigned long GetLookIndexForCurrentConditions() const;

    // Each changes the look only when the flag changes; a row becoming a separator loses its
    // text (turning back does not restore it).
    void UseAltLook(bool use);
    void SetIsSeparator(bool separator);
    bool IsUseAltLook() const { return mUseAltLook; }
    bool IsSeparator() const { return mSeparator; }
    // The mouse capture goes to the parent (menu mode of a list box).
    void SetParentHandlesMouse(bool parentHandles) { mParentHandlesMouse = parentHandles; }
    bool IsParentHandlesMouse() const { return mParentHandlesMouse; }
    // The look for the current state, then a repaint. 0.
    TQResult UpdateLook();

protected:
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;

private:
    bool mUseAltLook = false;
    bool mParentHandlesMouse = false;
    bool mSeparator = false;
};

template <>
struct IsByteRelocatable<LListBoxItem::ListItemState> : std::true_type {};

}  // namespace TQ
