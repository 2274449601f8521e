/*
 * Keeps the label out of the focus order for every skin and offers its full text as tool tip while
 * cropped.
 */
#include "TQFramework/Controls/Label.h"

namespace TQ {

LLabel::~LLabel() = default;

TQResult LLabel::InitializeSkin()
{
    SetNotFocusable(true);
    return Result::OK;
}

StringT<> LLabel::GetToolTipText() const
{
    return IsControlTextCropped() ? GetControlText() : LControl::GetToolTipText();
}

}  // namespace TQ
