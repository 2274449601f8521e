// Skin snippets of sliders for the control-library tests: a slider with the three looks, its
// markers "thumbStart" (a button, from which the slider makes its thumb) and "thumbEnd"; a combo
// slider with its seven looks and its drop-down panel.
#pragma once

#include <optional>
#include <string>

namespace TQTest {

struct Spot {
    int x;
    int y;
};
struct Extent {
    int width;
    int height;
};

// A slider 200 x 250 at `at` of its parent; a marker left out when not given.
inline std::string SliderSkin(std::string const& name, Spot at, std::optional<Spot> start, std::optional<Spot> end,
                              Extent thumb = {20, 20})
{
    auto const box = [](char const* className, char const* boxName, Spot spot, Extent extent, char const* looks) {
        return std::string("<SubControl Class=\"") + className + "\" Name=\"" + boxName + "\" XPositionAbs=\"" +
               std::to_string(spot.x) + "\" YPositionAbs=\"" + std::to_string(spot.y) +
               "\" XSizeToControl=\"Self\" XSizeAbs=\"" + std::to_string(extent.width) +
               "\" YSizeToControl=\"Self\" YSizeAbs=\"" + std::to_string(extent.height) +
               "\" TextOverflowXType=\"Clip\" TextOverflowYType=\"Clip\"><Skin Name=\"m\" LookList=\"" + looks +
               "\"/></SubControl>";
    };
    std::string skin =
        "<SubControl Class=\"Framework.Slider\" Name=\"" + name + "\" XPositionAbs=\"" + std::to_string(at.x) +
        "\" YPositionAbs=\"" + std::to_string(at.y) +
        "\" XSizeToControl=\"Self\" XSizeAbs=\"200\" YSizeToControl=\"Self\" YSizeAbs=\"250\""
        " TextOverflowXType=\"Clip\" TextOverflowYType=\"Clip\"><Skin Name=\"slider\" LookList=\"three\"/>";
    if (start)
        skin += box("Framework.Button", "thumbStart", *start, thumb, "fourteen");
    if (end)
        skin += box("Test.Part", "thumbEnd", *end, Extent{20, 20}, "one");
    return skin + "</SubControl>";
}

// A combo slider 80 x 20 at `at` with the panel "dropDownPanel" (`panelWidth` x 250, 20 below the
// control; none when the width is 0) holding a horizontal slider "slider" when asked for.
inline std::string ComboSliderSkin(std::string const& name, Spot at, int panelWidth, bool withSlider)
{
    std::string looks = "<LookList Name=\"" + name + "Looks\" NumLooks=\"7\">";
    for (int i = 0; i < 7; ++i)
        looks += "<Look Name=\"plain\" Index=\"" + std::to_string(i) + "\"/>";
    looks += "</LookList>";
    std::string skin = "<SubControl Class=\"Framework.ComboSlider\" Name=\"" + name + "\" XPositionAbs=\"" +
                       std::to_string(at.x) + "\" YPositionAbs=\"" + std::to_string(at.y) +
                       "\" XSizeToControl=\"Self\" XSizeAbs=\"80\" YSizeToControl=\"Self\" YSizeAbs=\"20\""
                       " TextOverflowXType=\"Clip\" TextOverflowYType=\"Clip\"><Skin Name=\"c\"/>" +
                       looks;
    if (panelWidth > 0) {
        skin += "<SubControl Class=\"Framework.ComboSlider.DropDownPanel\" Name=\"dropDownPanel\" XPositionAbs=\"0\""
                " YPositionAbs=\"20\" ClipToParent=\"False\" XSizeToControl=\"Self\" XSizeAbs=\"" +
                std::to_string(panelWidth) +
                "\" YSizeToControl=\"Self\" YSizeAbs=\"250\" TextOverflowXType=\"Clip\" TextOverflowYType=\"Clip\">"
                "<Skin Name=\"p\" LookList=\"one\"/>" +
                (withSlider ? SliderSkin("slider", {0, 0}, {{10, 50}}, {{110, 50}}) : std::string()) + "</SubControl>";
    }
    return skin + "</SubControl>";
}

}  // namespace TQTest
