// Where a combo box's drop-down list opens and how high it may be: below the combo box when
// the rows fit there or there is at least as much room below as above, otherwise above it; a
// maximum height given by the skin wins when it fits on either side. A margin is kept from
// the window's edges.
#pragma once

namespace TQ {

struct ComboListPlacement {
    // Pixels kept free between the list and the window's top or bottom edge.
    static constexpr double kWindowMargin = 5.0;

    bool downwards = true;
    // The room on the chosen side.
    double room = 0.0;
    // The list's maximum height; 0 for none.
    double maximum = 0.0;
    // The list's height before it is cut to whole rows.
    double height = 0.0;
};

// comboTop and comboBottom in the window's coordinates; content is the height of all rows;
// currentMaximum and skinMaximum are the list's present and skin maximum heights (0: none).
ComboListPlacement PlaceComboList(double comboTop, double comboBottom, double windowHeight, double content,
                                  double currentMaximum, double skinMaximum);

}  // namespace TQ
