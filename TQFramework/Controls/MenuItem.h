// The row of a popup menu: a checked list-box row that also shows the item's key combination,
// right-aligned, in its child label "hotKeyLabel". The popup assigns items to rows as it
// relabels them; a row holds no menu data of its own. A row skin without the label still
// works as a checked row, without key texts.
//
// User-interface thread only.
#pragma once

#include "TQFramework/Controls/CheckedListBox.h"
#include "TQFramework/Controls/Label.h"

namespace TQ {

class LMenuListBoxItem : public LCheckedListBoxItem {
public:
    static constexpr char const HOT_KEY_LABEL_NAME[] = "hotKeyLabel";

    LMenuListBoxItem(RCPtr<LControl> const& parent, StringT<> const& name) : LCheckedListBoxItem(parent, name) {}

    ~LMenuListBoxItem() override;
    // The checked row's look change; always 1 (true), whatever the look.
    TQResult SetActiveLook(unsigned long index, bool unused) override;

    // Null when the row has no such child or it is no label.
    RCPtr<LLabel> GetHotKeyLabel() const;
    // Nothing without the label. 0.
    TQResult SetHotKeyText(StringT<> const& text);
    // The label's text takes this part's colour in every look, so that the key text reads like
    // the row's label. The label's result; 0 without the label.
    TQResult SetHotKeyLabelTextForegroundPart(ConstRCPtr<LVisualPart> const& part);
};

}  // namespace TQ
