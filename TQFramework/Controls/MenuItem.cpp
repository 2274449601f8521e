/*
 * Provides a popup menu row: the checked list-box row's behaviour plus access to an optional child
 * label for the key text. Each label operation does nothing when the row has no such label.
 */
#include "TQFramework/Controls/MenuItem.h"

namespace TQ {

LMenuListBoxItem::~LMenuListBoxItem() = default;

TQResult LMenuListBoxItem::SetActiveLook(unsigned long index, bool unused)
{
    LCheckedListBoxItem::SetActiveLook(index, unused);
    // The base's result is dropped.
    return 1;
}

RCPtr<LLabel> LMenuListBoxItem::GetHotKeyLabel() const
{
    return RCPtr<LLabel>::Downcast(const_cast<LMenuListBoxItem*>(this)->GetChild(HOT_KEY_LABEL_NAME));
}

TQResult LMenuListBoxItem::SetHotKeyText(StringT<> const& text)
{
    if (RCPtr<LLabel> const label = GetHotKeyLabel(); !!label)
        label->SetControlText(text);
    return Result::OK;
}

TQResult LMenuListBoxItem::SetHotKeyLabelTextForegroundPart(ConstRCPtr<LVisualPart> const& part)
{
    RCPtr<LLabel> const label = GetHotKeyLabel();
    return !label ? Result::OK : label->SetTextForegroundPart(part, -1);
}

}  // namespace TQ
