/*
 * Applies a control descriptor, the skin, to a control and keeps the control's list of looks and
 * their alphas. The first application builds the layout, looks, font and label, activates look 0
 * and keeps the freshly made children. A later application keeps the control's visibility, enabled
 * state and root-window placement. It also lets go of children the new skin does not name, hands
 * each existing child whose name matches a descriptor child that child's skin, and re-initializes.
 * The per-look alpha decides which look shows; index lookups, clipping regions, the text
 * foreground and the overlay image all work through the same look list.
 */
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlFactory.h"

namespace TQ {

namespace {

bool NamesChild(LControlDescriptor const& descriptor, StringT<> const& name)
{
    LControlDescriptor::Children const& children = descriptor.GetChildren();
    for (unsigned long i = 0; i < children.GetCount(); ++i) {
        // The match is by exact control name, checked against each direct child of the descriptor
        // in turn.
        if (children[i]->GetControlName() == name)
            return true;
    }
    return false;
}

}  // namespace

TQResult LControl::SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor)
{
    // A null descriptor is rejected before anything changes.
    if (!descriptor)
        return Result::InvalidArgument;
    if (mInitialized)
        LetGoOfChildrenNotNamedBy(*descriptor);
    // These are read before mLayout is replaced; a control not yet initialized, or one without a
    // layout, counts as visible and enabled.
    bool const wasVisible = mInitialized && !!mLayout ? mLayout->visible : true;
    bool const wasEnabled = mInitialized && !!mLayout ? mLayout->enabled : true;
    if (mInitialized)
        SetClipsToParent(true);  // undoes the old skin's topmost status

    mDescriptor = descriptor;
    mLayout =
        !!descriptor->GetLayoutDescriptor() ? descriptor->GetLayoutDescriptor()->Clone() : RCPtr<LLayoutDescriptor>();
    if (!!mLayout) {
        if (HasRootWindow()) {
            // A control that has a root window always has its layout marked visible, and once
            // initialized it keeps the window's screen position and size.
            mLayout->visible = true;
            if (mInitialized)
                KeepRootWindowRect();
        }
        if (mInitialized) {
            // Visibility changes through the visibility path; the enabled state is the
            // control's, not the skin's.
            bool const skinVisible = mLayout->visible;
            mLayout->enabled = wasEnabled;
            if (skinVisible != wasVisible) {
                // The layout is put back to the old visibility so that SetVisible performs the
                // change from old to new.
                mLayout->visible = wasVisible;
                SetVisible(skinVisible);
            }
            ApplyNotFocusableParameter();
        }
    }

    ApplyLooks(descriptor);
    RCPtr<LSkinDescriptor> const& skin = descriptor->GetSkinDescriptor();
    // Without a skin descriptor both font flags are false, and the font is reset to an empty name,
    // size 0 and kFontStyleNotGiven.
    mFontInheritsFromParent = !!skin && skin->fontInheritsFromParent;
    mFontSizeIsRelative = !!skin && skin->fontSizeIsRelative;
    if (!!skin)
        SetFont(skin->fontName, skin->fontSize, skin->fontStyle, skin->fontSizeIsRelative);
    else
        SetFont(StringT<>(), 0.0f, LSkinDescriptor::kFontStyleNotGiven, false);

    if (mInitialized) {
        // An unchanged text would not reach the new looks.
        StringT<> const text = mControlText;
        // For example, a stored "OK" becomes "OK~", so SetControlText("OK") sees a different
        // value.
        mControlText += StringT<>("~");
        SetControlText(text, false);
    } else {
        // On first application, the label is taken from the "LABEL" string table entry.
        SetControlText(GetStringTableEntry("LABEL"), false);
    }

    // A skin that does not clip to its parent adds to the parent's count of topmost children.
    if (!!mLayout && !mLayout->clipToParent && !!mParent)
        mParent->IncTopmostChildCount();

    RCPtrArray<LControl> removed;
    // All children are detached into removed; on first application they stay detached, and on
    // re-skin they are candidates for reuse.
    mChildren->RemoveAll(removed);
    mRect = RectT<double>();
    CalculateControlRect();

    // First application stops here, with look 0 fully shown and every other look's alpha set to 0.
    if (!mInitialized) {
        SetActiveLook(0, true);
        // The first notification reports the first change after creation.
        mConditions->UpdateConditions(GetConditions(), mConditions->GetDragStartPoint());
        return Result::OK;
    }
    // Children are re-skinned before InitializeSkin and the re-sort, and the root control is then
    // stretched over the window.
    ReskinChildren(descriptor, removed);
    InitializeSkin();
    InvalidateSort();
    if (HasRootWindow())
        FillRootWindow();
    return Result::OK;
}

void LControl::ApplyLooks(ConstRCPtr<LControlDescriptor> const& descriptor)
{
    // The alphas stay: they are the control's state (which look shows), not the skin's, and a
    // live control re-skinned without them would show no look and take no click.
    mLooks.SetCount(0);
    RCPtr<LSkinDescriptor> const& skin = descriptor->GetSkinDescriptor();
    if (!skin || !skin->lookList)
        return;
    // Looks wrap text to fit only when the layout's horizontal text overflow is kOverflowWrap.
    bool const wrapToFit = !!mLayout && mLayout->textOverflowX == LLayoutDescriptor::kOverflowWrap;
    LSkinDescriptor::LookList const& looks = *skin->lookList;
    for (unsigned long i = 0; i < looks.GetCount(); ++i)
        AddLook(!!looks[i] ? LLook::Create(looks[i], wrapToFit) : RCPtr<LLook>());
}

void LControl::KeepRootWindowRect()
{
    // The window's screen corner and the control's current size form the rectangle; the window is
    // moved to it only when the validation hook returns 1.
    PointT<double> const windowPosition(mRootWindow->WindowToScreen(PointT<long>(0, 0)));
    RectT<double> rect(windowPosition, GetSize());
    if (ValidateRootWindowRectForNewSkin(rect) == 1)
        mRootWindow->SetRect(RectT<long>(rect));
    LayoutPosition positions[2];
    LayoutSize sizes[2];
    double const origin[2] = {rect.x, rect.y};
    double const extent[2] = {rect.width, rect.height};
    // In both dimensions the layout becomes purely absolute: relative parts are zeroed and the
    // position and size are set from the rectangle.
    for (int dimension = 0; dimension < 2; ++dimension) {
        mLayout->GetLayout(dimension, positions[dimension], sizes[dimension]);
        positions[dimension].relative = 0.0f;
        positions[dimension].absolute = origin[dimension];
        sizes[dimension].relative = 0.0f;
        sizes[dimension].absolute = extent[dimension];
    }
    SetLayout(positions[0], sizes[0], positions[1], sizes[1]);
}

void LControl::ReskinChildren(ConstRCPtr<LControlDescriptor> const& descriptor, RCPtrArray<LControl>& removed)
{
    {
        ChildLayoutScope const scope(*this);
        LControlDescriptor::Children const& children = descriptor->GetChildren();
        for (unsigned long i = 0; i < children.GetCount(); ++i) {
            RCPtr<LControl> match;
            for (unsigned long k = 0; k < removed.GetCount(); ++k) {
                // Each descriptor child takes the first removed control with its name, so with
                // duplicate names each control is reused once.
                if (removed[k]->GetName() == children[i]->GetControlName()) {
                    match = removed[k];
                    removed.Remove(k, 1);
                    break;
                }
            }
            // With no match the child is null, which SetChildSkin rejects, so no new control is
            // created here.
            SetChildSkin(match, children[i]);
        }
        for (unsigned long k = 0; k < removed.GetCount(); ++k)
            SetChildSkin(removed[k], ConstRCPtr<LControlDescriptor>());
    }
    if (GetChildCount() > 0)
        CalculateControlRect();
    UpdateConditionChange();
}

// A child the new skin does not name leaves the window's tree while it is still attached, as a
// control leaving any other way does: a capture or a drag it ends then still reaches the window
// and its parent.
void LControl::LetGoOfChildrenNotNamedBy(LControlDescriptor const& descriptor)
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!window)
        return;
    for (unsigned long i = GetChildCount(); i > 0; --i) {
        // Leaving the window can remove children, so an index beyond the shrunk count is skipped.
        if (i > GetChildCount())
            continue;
        RCPtr<LControl> const child = GetChildAt(i - 1);
        if (!NamesChild(descriptor, child->GetName()))
            child->LeaveWindow(window, this);
    }
}

void LControl::FillRootWindow()
{
    // In both dimensions the control is placed at the client's corner and sized to 100% of the
    // client, filling the root window.
    for (int dimension = 0; dimension < 2; ++dimension) {
        LayoutPosition& position = mLayout->position[dimension];
        position.anchor = 0.0f;
        position.reference = LayoutPosition::kClient;
        position.relative = 0.0f;
        position.absolute = 0.0;
        LayoutSize& size = mLayout->size[dimension];
        size.reference = LayoutSize::kClient;
        size.relative = 1.0f;
        size.absolute = 0.0;
    }
    CalculateControlRect();
    Invalidate();
}

TQResult LControl::SetChildSkin(RCPtr<LControl> child, ConstRCPtr<LControlDescriptor> const& descriptor)
{
    if (!child || !descriptor)
        return Result::Fail;
    // The child is attached first, so its SetSkin runs with this control as its parent; the attach
    // result is returned, and SetSkin's result is ignored.
    TQResult const attached = child->SetParent(Self());
    if (Result::Failed(attached))
        return attached;
    child->SetSkin(descriptor);
    return attached;
}

TQResult LControl::CreateChildren(ConstRCPtr<LControlDescriptor> const& descriptor)
{
    // Existing children are dropped. Each non-deferred descriptor child is made by the app's
    // factory with this control as parent; with no app or factory nothing is made, yet the
    // rectangle is still recalculated.
    mChildren->RemoveAll();
    LFrameworkApp* const app = GetTheApp();
    if (!!descriptor && app && !!app->GetControlFactory()) {
        LControlDescriptor::Children const& children = descriptor->GetChildren();
        for (unsigned long i = 0; i < children.GetCount(); ++i) {
            if (!IsDeferedCreate(children[i]))
                app->GetControlFactory()->CreateControl(ConstRCPtr<LControlDescriptor>(children[i]), Self());
        }
    }
    CalculateControlRect();
    return Result::OK;
}

TQResult LControl::ValidateRootWindowRectForNewSkin(RectT<double>&)
{
    return Result::OK;
}

// ---- Looks ----

TQResult LControl::AddLook(RCPtr<LLook> const& look)
{
    // An alpha slot of 0 is added only when there are fewer alphas than looks, so new looks start
    // hidden and kept alphas are reused.
    TQResult const result = mLooks.AppendItem(look);
    if (mLookAlphas.GetCount() < mLooks.GetCount())
        mLookAlphas.AppendItem(0.0f);
    return result;
}

RCPtr<LLook> const& LControl::GetLook(int index)
{
    // A valid index returns its entry even if null. Otherwise the first shown non-null look wins,
    // then the first non-null one. For example, with [null, A at 0, B at 0.5], index -1 gives B.
    if (index >= 0 && static_cast<unsigned long>(index) < mLooks.GetCount())
        return mLooks[static_cast<unsigned long>(index)];
    for (unsigned long i = 0; i < mLooks.GetCount(); ++i) {
        if (!!mLooks[i] && GetLookAlpha(i) > 0.0f)
            return mLooks[i];
    }
    for (unsigned long i = 0; i < mLooks.GetCount(); ++i) {
        if (!!mLooks[i])
            return mLooks[i];
    }
    return RCPtr<LLook>::Null;
}

ConstRCPtr<LLook> LControl::GetLook(int index) const
{
    return const_cast<LControl*>(this)->GetLook(index);
}

bool LControl::HasLookAt(unsigned long index) const
{
    return index < mLooks.GetCount() && !!mLooks[index];
}

long LControl::GetActiveLookIndex() const
{
    // The same rule as GetLook's first search; -1 when no look shows.
    for (unsigned long i = 0; i < mLooks.GetCount(); ++i) {
        if (!!mLooks[i] && GetLookAlpha(i) > 0.0f)
            return static_cast<long>(i);
    }
    return -1;
}

float LControl::GetLookAlpha(unsigned long index) const
{
    return index < mLookAlphas.GetCount() ? mLookAlphas[index] : 0.0f;
}

TQResult LControl::SetLookAlpha(unsigned long index, float alpha, bool exclusive)
{
    if (index >= mLookAlphas.GetCount())
        return Result::InvalidArgument;
    bool changed = false;
    // An alpha outside 0..1 is ignored, yet exclusive still zeroes the others and OK is returned.
    // For example, [1, 0] with SetLookAlpha(1, 1, true) becomes [0, 1] and invalidates.
    if (alpha >= 0.0f && alpha <= 1.0f && mLookAlphas[index] != alpha) {
        mLookAlphas[index] = alpha;
        changed = true;
    }
    if (exclusive) {
        for (unsigned long i = 0; i < mLookAlphas.GetCount(); ++i) {
            if (i != index && mLookAlphas[i] != 0.0f) {
                mLookAlphas[i] = 0.0f;
                changed = true;
            }
        }
    }
    if (changed)
        Invalidate();
    return Result::OK;
}

TQResult LControl::SetActiveLook(unsigned long index, bool)
{
    // The flag is unused; the look is always shown at full alpha and all others are zeroed.
    return SetLookAlpha(index, 1.0f, true);
}

TQResult LControl::SetLookClippingRegion(unsigned long index, CRgnLight const& region)
{
    if (!HasLookAt(index))
        return Result::InvalidArgument;
    mLooks[index]->SetClippingRegion(region);
    Invalidate();
    return Result::OK;
}

TQResult LControl::ClearLookClippingRegion(unsigned long index)
{
    // A missing look returns 1, and nothing is invalidated.
    if (!HasLookAt(index))
        return 1;
    mLooks[index]->ClearClippingRegion();
    return Result::OK;
}

void LControl::ClearAllLooksClippingRegion()
{
    for (unsigned long i = mLooks.GetCount(); i > 0; --i)
        ClearLookClippingRegion(i - 1);
}

TQResult LControl::ComplementLookClippingRegion(unsigned long a, unsigned long b)
{
    if (!HasLookAt(a) || !HasLookAt(b))
        return Result::InvalidArgument;
    CRgnLight region;
    // For example, at size 100x50, if b clips to the left half, a gets the right half.
    region.AddRect(RectT<long>(RectT<double>(GetSize())));
    region.Substract(mLooks[b]->GetClippingRegion());
    region.Optimize();
    mLooks[a]->SetClippingRegion(region);
    Invalidate();
    return Result::OK;
}

TQResult LControl::SetTextForegroundPart(ConstRCPtr<LVisualPart> const& part, int lookIndex)
{
    // A negative index is rejected before the unsigned cast.
    if (lookIndex < 0 || !HasLookAt(static_cast<unsigned long>(lookIndex)))
        return Result::Fail;
    return mLooks[static_cast<unsigned long>(lookIndex)]->SetTextForegroundPart(part);
}

TQResult LControl::SetOverlayImage(ConstRCPtr<LBitmap> const& bitmap, LBitmap::ResizeType resizeType,
                                   unsigned long lookIndex, bool replacesClientPart)
{
    if (!HasLookAt(lookIndex))
        return Result::Fail;
    TQResult const result = mLooks[lookIndex]->SetOverlayImage(bitmap, resizeType, replacesClientPart);
    // The control repaints only when this look is the first shown one.
    if (GetActiveLookIndex() == static_cast<long>(lookIndex))
        Invalidate();
    return result;
}

}  // namespace TQ
