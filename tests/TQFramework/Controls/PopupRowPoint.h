// Where the menu tests point at a popup menu's rows.
#pragma once

#include "TQFramework/Controls/PopupMenu.h"

namespace TQTest {

// The window point 10 px into a popup's item row, halfway down it.
inline TQ::PointT<long> RowPoint(TQ::LPopupMenu const& popup, unsigned long item)
{
    TQ::RectT<double> const row = popup.GetItemRect(item);
    TQ::PointT<double> const origin = popup.GetPositionRootCoordinates();
    return TQ::PointT<long>(static_cast<long>(origin.x + row.GetLeft() + 10),
                            static_cast<long>(origin.y + row.GetTop() + row.height / 2));
}

}  // namespace TQTest
