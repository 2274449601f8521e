/*
 * Builds and copies menu entries. The public factories fix the separator flag (false from Create,
 * true from CreateSeparator), Clone copies every field and then the sub-menu, and the two flag
 * setters refuse changes that the item's kind rules out.
 */
#include "TQFramework/Controls/MenuItemDescriptor.h"

namespace TQ {

LMenuItemDescriptor::LMenuItemDescriptor(StringT<> const& text, StringT<> const& command, bool enabled, bool checked,
                                         bool separator)
    : mText(text), mCommand(command), mEnabled(enabled), mChecked(checked), mSeparator(separator)
{}

LMenuItemDescriptor::~LMenuItemDescriptor() = default;

RCPtr<LMenuItemDescriptor> LMenuItemDescriptor::Create(StringT<> const& text, StringT<> const& command, bool enabled,
                                                       bool checked)
{
    return RCPtr<LMenuItemDescriptor>(new LMenuItemDescriptor(text, command, enabled, checked, false));
}

RCPtr<LMenuItemDescriptor> LMenuItemDescriptor::CreateSeparator()
{
    return RCPtr<LMenuItemDescriptor>(new LMenuItemDescriptor(StringT<>(), StringT<>(), true, false, true));
}

RCPtr<LMenuItemDescriptor> LMenuItemDescriptor::Clone() const
{
    RCPtr<LMenuItemDescriptor> const copy(new LMenuItemDescriptor(mText, mCommand, mEnabled, mChecked, mSeparator));
    // Help and key texts are not constructor arguments, so they are copied here; CloneItemsInto
    // then recurses through the sub-menu.
    copy->mHelpText = mHelpText;
    copy->mHotKeyText = mHotKeyText;
    CloneItemsInto(*copy);
    return copy;
}

void LMenuItemDescriptor::SetEnabled(bool enabled)
{
    if (!mSeparator)
        mEnabled = enabled;
}

void LMenuItemDescriptor::SetChecked(bool checked)
{
    // IsParent is checked at call time, so an item that gains a sub-menu later keeps whatever
    // check mark it had.
    if (!mSeparator && !IsParent())
        mChecked = checked;
}

}  // namespace TQ
