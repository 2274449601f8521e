/*
 * Decides a combo list's side, room, maximum and height from the combo box's position, the window
 * height and the rows' total height, as plain arithmetic.
 */
#include "TQFramework/Controls/ComboListPlacement.h"

#include <algorithm>

namespace TQ {

namespace {

bool OpensDownwards(double above, double below, double content, double currentMaximum, double skinMaximum)
{
    // For example, with skin maximum 100, 80 below and 150 above, it fits only above, so the list
    // opens upwards.
    bool const skinMaximumFits = skinMaximum > 0 && (skinMaximum <= below || skinMaximum <= above);
    if (currentMaximum != 0 && skinMaximumFits)
        return skinMaximum <= below;
    return content <= below || below >= above;
}

}  // namespace

ComboListPlacement PlaceComboList(double comboTop, double comboBottom, double windowHeight, double content,
                                  double currentMaximum, double skinMaximum)
{
    double const above = comboTop - ComboListPlacement::kWindowMargin;
    double const below = windowHeight - comboBottom - ComboListPlacement::kWindowMargin;
    ComboListPlacement placement;
    placement.downwards = OpensDownwards(above, below, content, currentMaximum, skinMaximum);
    placement.room = placement.downwards ? below : above;
    if (skinMaximum > 0)
        placement.maximum = std::min(skinMaximum, placement.room);
    else
        placement.maximum = placement.room < content ? placement.room : 0.0;
    placement.height = std::min(placement.room, content);
    return placement;
}

}  // namespace TQ
