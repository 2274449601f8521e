// The combo box's drop-down list: its sizes for the skin, its placement when it opens, and
// the row preselected then.
#include <algorithm>
#include <cmath>

#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/ComboBox.h"
#include "TQFramework/Controls/ComboListPlacement.h"

namespace TQ {

namespace {

// Dimension indices for the layout calls.
int const kVertical = 1;
int const kHorizontal = 0;

// The list's own skin layout: the sizes the skin gave it, before any opening changed them.
bool SkinMinMaxSize(LListBox const& list, int dimension, LayoutMinMaxSize& minimum, LayoutMinMaxSize& maximum)
{
    // Returns false when the list has no descriptor or layout descriptor, or when the query fails.
    ConstRCPtr<LControlDescriptor> const& descriptor = list.GetControlDescriptor();
    if (!descriptor || !descriptor->GetLayoutDescriptor())
        return false;
    return Result::Succeeded(descriptor->GetLayoutDescriptor()->GetMinMaxSize(dimension, minimum, maximum));
}

double SkinMaximum(LListBox const& list, int dimension)
{
    LayoutMinMaxSize minimum, maximum;
    // 0 when the skin gives no layout, which the placement treats as no maximum.
    return SkinMinMaxSize(list, dimension, minimum, maximum) ? maximum.absolute : 0.0;
}

double CurrentMaximum(LListBox const& list, int dimension)
{
    LayoutMinMaxSize minimum, maximum;
    // These are the list's present sizes, which PlaceListBox rewrites on each opening, unlike the
    // skin's.
    list.GetMinMaxSize(dimension, minimum, maximum);
    return maximum.absolute;
}

// A skin that leaves the list's minimum or maximum at 0 has them set again; a minimum of 0
// becomes `minimumInstead`.
void RenewUnsetMinMaxSize(LListBox& list, int dimension, double minimumInstead)
{
    LayoutMinMaxSize minimum, maximum;
    // Nothing changes when the skin gives no layout or sets both values; a maximum of 0 is written
    // back unchanged.
    if (!SkinMinMaxSize(list, dimension, minimum, maximum) || (minimum.absolute != 0 && maximum.absolute != 0))
        return;
    if (minimum.absolute == 0)
        minimum.absolute = minimumInstead;
    list.SetMinMaxSize(dimension, minimum, maximum);
}

}  // namespace

bool LComboBox::IsListVisible() const
{
    return !!mListBox && mListBox->IsVisible(kScopeSelf);
}

TQResult LComboBox::InitializeSkin()
{
    ShowListBox(false);
    return InitializeMeasurements();
}

TQResult LComboBox::InitializeMeasurements()
{
    if (!mListBox)
        return Result::Fail;
    // For example, a combo box 120.7 wide gives the list a minimum width of 120 when the skin left
    // it 0; the vertical minimum becomes one row.
    RenewUnsetMinMaxSize(*mListBox, kHorizontal, std::trunc(GetSize().width));
    RenewUnsetMinMaxSize(*mListBox, kVertical, mListBox->GetItemHeight());
    // Rows are cut to whole ones only when a maximum height is in force.
    if (CurrentMaximum(*mListBox, kVertical) > 0)
        mListBox->SetIntergralItemHeight();
    return Result::OK;
}

TQResult LComboBox::ShowListBox(bool show)
{
    if (!mListBox)
        return Result::Fail;
    if (!show) {
        // Closing only hides the list; placement and preselection are redone on each opening.
        mListBox->SetVisible(false);
        return Result::OK;
    }
    // A combo box without a parent shows its list without the opening notification, placement or
    // preselection.
    if (HasParent()) {
        // Clients hear of the opening first, so rows they add are counted by PlaceListBox.
        DeliverNotificationAllClients(LNotification::Create(ComboBoxNotifications::kDropDownOpening));
        PlaceListBox();
        // The list is cut to whole rows after the placement has set its height.
        mListBox->SetIntergralItemHeight();
        PreselectShownText();
    }
    mListBox->SetVisible(true);
    // The capture is handed over only in menu mode and while the opening left press is held,
    // starting at mPressPoint.
    if (mListBox->IsInMenuMode() && IsLeftMouseDragable())
        mListBox->SetMouseCapture(MouseButtons::Left, PointT<long>(mPressPoint));
    mListBox->SetFocus(true);
    return Result::OK;
}

void LComboBox::PlaceListBox()
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    // Without a root window the window height is taken as 0.
    double const windowHeight = !window ? 0.0 : static_cast<double>(window->GetSize().height);
    double const top = GetPositionRootCoordinates().y;
    // For example, 8 rows of height 20 give content 160.
    double const content = static_cast<double>(mListBox->GetItemCount()) * mListBox->GetItemHeight();
    ComboListPlacement const placement =
        PlaceComboList(top, top + GetSize().height, windowHeight, content, CurrentMaximum(*mListBox, kVertical),
                       SkinMaximum(*mListBox, kVertical));

    LayoutMinMaxSize minimum, maximum;
    mListBox->GetMinMaxSize(kVertical, minimum, maximum);
    // Only the maximum is replaced; the placement's 0 means no maximum.
    maximum.absolute = placement.maximum;
    mListBox->SetMinMaxSize(kVertical, minimum, maximum);

    LayoutPosition position;
    LayoutSize size;
    mListBox->GetLayout(kVertical, position, size);
    // Downwards puts the list's top at the combo box's bottom; upwards puts its bottom at the
    // combo box's top, with no offset or reference control.
    position.anchor = placement.downwards ? 0.0f : 1.0f;
    position.relative = placement.downwards ? 1.0f : 0.0f;
    position.referenceName = StringT<>();
    position.absolute = 0.0;
    position.docked = false;
    size.absolute = placement.height;
    mListBox->SetLayout(kVertical, position, size);
}

void LComboBox::PreselectShownText()
{
    StringT<> const& shown = GetControlText();
    bool found = false;
    // The walk goes backwards so that the lowest-index exact match is selected last; rows without
    // data are skipped.
    for (unsigned long i = mListBox->GetItemCount(); i-- > 0;) {
        if (!mListBox->GetItemData(i) || mListBox->GetItemString(i).Compare(shown, true) != 0)
            continue;
        mListBox->SetSelected(static_cast<long>(i), -1, true);
        mListBox->EnsureItemIsVisible(i);
        found = true;
    }
    // With no exact match, letter case included, row 0 is selected when there is one.
    if (!found && mListBox->GetItemCount() > 0) {
        mListBox->SetSelected(0, -1, true);
        mListBox->EnsureItemIsVisible(0);
    }
}

}  // namespace TQ
