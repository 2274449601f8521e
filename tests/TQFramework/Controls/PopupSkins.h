// Skin snippets of popup menus for the control-library tests, laid out as the shipped skin lays
// them out: a popup with the scroll view's corner and bars and a row template of class
// "Framework.MenuItem" whose "checkBox" sits 3 px from the row's left edge and whose
// "hotKeyLabel" ends 15 px inside its right edge, expanding to its text.
#pragma once

#include <string>

#include "tests/TQFramework/Controls/ScrollSkins.h"

namespace TQTest {

// The row template: rows `rowHeight` px high unless `rowFollowsText`, then as high as their
// text (an empty separator row is then lower than a labelled one).
inline std::string MenuRowSkin(bool withHotKeyLabel = true)
{
    std::string row = R"(<SubControl Class="Framework.MenuItem" Name="templateItem" XSizeToControl="Client" XSizeRel="1"
        XSizeAbs="0" YSizeToControl="Self" YSizeAbs="14")" + kClip + R"(><Skin Name="row" LookList="fourteen"/>
      <SubControl Class="Framework.Button" Name="checkBox" XPositionAbs="3" YPositionRel="0.5" YPlacementAnchor="0.5"
        XSizeToControl="Self" XSizeAbs="12" YSizeToControl="Self" YSizeAbs="12")" + kClip + R"(>
        <Skin Name="check" LookList="fourteen"/></SubControl>)";
    if (withHotKeyLabel)
        row += R"(<SubControl Class="Framework.Label" Name="hotKeyLabel" XPositionToControl="Client" XPositionRel="1"
        XPositionAbs="-15" XPlacementAnchor="1" YPositionRel="0.5" YPlacementAnchor="0.5" XSizeToControl="Self"
        XSizeAbs="0" YSizeToControl="Self" YSizeAbs="12" TextOverflowXType="Expand" TextOverflowYType="Clip">
        <Skin Name="keys" LookList="one"/></SubControl>)";
    return row + "</SubControl>";
}

// A popup named `name`, 70 by 71 px at the parent's origin, not clipped, Z order 999.
inline std::string PopupSkin(std::string const& name, bool withHotKeyLabel = true)
{
    return R"(<SubControl Class="Framework.PopupMenu" Name=")" + name +
           R"(" ClipToParent="False" Z_Order="999" XPositionToControl="Parent" XPositionAbs="0"
        YPositionToControl="Parent" YPositionAbs="0" XSizeToControl="Self" XSizeAbs="70" YSizeToControl="Self"
        YSizeAbs="71")" + kClip + R"(><Skin Name="popup" LookList="three"/>)" +
           ScrollViewBarsSkin(ScrollPartClasses{"Test.Part", "Test.Part"}) + MenuRowSkin(withHotKeyLabel) + "</SubControl>";
}

}  // namespace TQTest
