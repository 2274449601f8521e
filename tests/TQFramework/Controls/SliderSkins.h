// Skin snippets of sliders for the control-library tests: a slider with the three looks, its
// markers "thumbStart" (a button, from which the slider makes its thumb) and "thumbEnd".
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
    std::string skin = "<SubControl Class=\"Framework.Slider\" Name=\"" + name + "\" XPositionAbs=\"" +
                       std::to_string(at.x) + "\" YPositionAbs=\"" + std::to_string(at.y) +
                       "\" XSizeToControl=\"Self\" XSizeAbs=\"200\" YSizeToControl=\"Self\" YSizeAbs=\"250\""
                       " TextOverflowXType=\"Clip\" TextOverflowYType=\"Clip\"><Skin Name=\"slider\" LookList=\"three\"/>";
    if (start)
        skin += box("Framework.Button", "thumbStart", *start, thumb, "fourteen");
    if (end)
        skin += box("Test.Part", "thumbEnd", *end, Extent{20, 20}, "one");
    return skin + "</SubControl>";
}

}  // namespace TQTest
