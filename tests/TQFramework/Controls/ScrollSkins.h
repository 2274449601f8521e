// Skin snippets of scroll bars and scroll views for the control-library tests, laid out as the
// shipped skin lays them out: "dec" and "inc" 15 px squares at the ends of the bar, the
// "channel" between them and the "thumb" in the channel, 20 px long and as thick as the
// channel; a view's bars laid out against its 15 x 15 "corner".
#pragma once

#include <string>

namespace TQTest {

// Every part keeps the size its layout gives, whatever its text.
inline std::string const kClip = " TextOverflowXType=\"Clip\" TextOverflowYType=\"Clip\"";

// Classes of the parts; the bars' own class is "Framework.ScrollBar".
struct ScrollPartClasses {
    std::string button = "Framework.Button";
    std::string channel = "Framework.ScrollChannel";
};

// The layout attributes of a bar at (x, y) with a track of `track` pixels: the bar is 30 px
// longer (the buttons) and 15 px thick.
inline std::string FixedBarLayout(bool vertical, int track, int x, int y)
{
    std::string const t = vertical ? "Y" : "X";
    std::string const n = vertical ? "X" : "Y";
    return "XPositionAbs=\"" + std::to_string(x) + "\" YPositionAbs=\"" + std::to_string(y) + "\" " + t +
           "SizeToControl=\"Self\" " + t + "SizeAbs=\"" + std::to_string(track + 30) + "\" " + n +
           "SizeToControl=\"Self\" " + n + "SizeAbs=\"15\"";
}

// A bar named `name` with the layout attributes given; `withButtons` false leaves "dec" and
// "inc" out (the channel then fills the bar).
inline std::string ScrollBarSkin(std::string const& name, bool vertical, std::string const& layout,
                                 ScrollPartClasses const& classes = ScrollPartClasses(), bool withButtons = true)
{
    std::string const t = vertical ? "Y" : "X";  // along the track
    std::string const n = vertical ? "X" : "Y";  // across it
    std::string skin = "<SubControl Class=\"Framework.ScrollBar\" Name=\"" + name + "\" " + layout + kClip +
                       "><Skin Name=\"bar\" LookList=\"one\"/>";
    auto const button = [&](char const* buttonName, bool atEnd) {
        return "<SubControl Class=\"" + classes.button + "\" Name=\"" + buttonName + "\" " + t +
               "PositionToControl=\"Client\" " + t + "PositionRel=\"" + (atEnd ? "1" : "0") + "\" " + t +
               "PlacementAnchor=\"" + (atEnd ? "1" : "0") + "\" " + t + "SizeToControl=\"Self\" " + t +
               "SizeAbs=\"15\" " + n + "SizeToControl=\"Client\" " + n +
               "SizeRel=\"1\" " + n + "SizeAbs=\"0\"" + kClip + "><Skin Name=\"b\" LookList=\"fourteen\"/></SubControl>";
    };
    std::string channelAlong = t + "SizeToControl=\"Client\" " + t + "SizeRel=\"1\" " + t + "SizeAbs=\"0\"";
    if (withButtons) {
        skin += button("dec", false) + button("inc", true);
        channelAlong = t + "PositionToControl=\"dec\" " + t + "PositionRel=\"1\" " + t + "SizeToControl=\"inc\" " + t +
                       "SizeRel=\"0\" " + t + "SizeAbs=\"0\"";
    }
    skin += "<SubControl Class=\"" + classes.channel + "\" Name=\"channel\" " + channelAlong + " " + n +
            "SizeToControl=\"Client\" " + n + "SizeRel=\"1\" " + n + "SizeAbs=\"0\"" + kClip + "><Skin Name=\"c\" LookList=\"three\"/>";
    skin += "<SubControl Class=\"" + classes.button + "\" Name=\"thumb\" " + t + "SizeToControl=\"Self\" " + t +
            "SizeAbs=\"20\" " + n + "SizeToControl=\"Client\" " + n +
            "SizeRel=\"1\" " + n + "SizeAbs=\"0\"" + kClip + "><Skin Name=\"t\" LookList=\"fourteen\"/></SubControl>";
    return skin + "</SubControl></SubControl>";
}

// The corner and both bars of a scroll view, docked so that they stay put while it scrolls.
inline std::string ScrollViewBarsSkin(ScrollPartClasses const& classes = ScrollPartClasses())
{
    std::string const docked = "XIsDocked=\"True\" YIsDocked=\"True\" ";
    return "<SubControl Class=\"Test.Part\" Name=\"corner\" LayoutOrder=\"-1\" " + docked +
           "XPositionToControl=\"Client\" XPositionRel=\"1\" XPlacementAnchor=\"1\" YPositionToControl=\"Client\" "
           "YPositionRel=\"1\" YPlacementAnchor=\"1\" XSizeToControl=\"Self\" XSizeAbs=\"15\" YSizeToControl=\"Self\" "
           "YSizeAbs=\"15\"" + kClip + "><Skin Name=\"corner\" LookList=\"one\"/></SubControl>" +
           ScrollBarSkin("vBar", true,
                         docked + "XPositionToControl=\"corner\" YPositionToControl=\"Client\" "
                                  "XSizeToControl=\"corner\" XSizeRel=\"1\" XSizeAbs=\"0\" YSizeToControl=\"corner\" YSizeRel=\"0\" YSizeAbs=\"0\"",
                         classes) +
           ScrollBarSkin("hBar", false,
                         docked + "YPositionToControl=\"corner\" XPositionToControl=\"Client\" "
                                  "YSizeToControl=\"corner\" YSizeRel=\"1\" YSizeAbs=\"0\" XSizeToControl=\"corner\" XSizeRel=\"0\" XSizeAbs=\"0\"",
                         classes);
}

}  // namespace TQTest
