/*
 * Sets the dropper up unfocusable and shown, makes a left press start a free drag with drop at the
 * first pixel, and has the parent unparent it after each drag ends.
 */
#include "TQFramework/Controls/FileDropper.h"

namespace TQ {

LFileDropper::~LFileDropper() = default;

TQResult LFileDropper::InitializeSkin()
{
    SetNotFocusable(true);
    SetVisible(true);
    return Result::OK;
}

void LFileDropper::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    if (!conditions->IsLeftDragableStart())
        return;
    SetDragType(kDragMoveWithDrop, kDragX | kDragY);
    SetMinDragDelta(0);
}

void LFileDropper::OnDragEnd()
{
    // The extra reference keeps the dropper alive through the base call and the parent's request.
    RCPtr<LControl> const self(this);
    LControl::OnDragEnd();
    if (RCPtr<LControl> const parent = GetParent(); !!parent)
        parent->MarkChildForUnparenting(self);
}

}  // namespace TQ
