// Skin definitions in plain colours for tests and benchmarks that paint: each named colour
// becomes a solid colorizer and a stretched one-pixel part of the same name; a fill look
// covers the whole control with one part.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace TQTest {

struct SolidColour {
    char const* name;
    std::uint32_t argb;
};

// The "Colorizers" and "Parts" elements of the colours.
inline std::string SolidColorizersAndParts(std::vector<SolidColour> const& colours)
{
    std::string colorizers = "<Colorizers>";
    std::string parts = "<Parts>";
    for (SolidColour const& colour : colours) {
        char argb[11];
        std::snprintf(argb, sizeof argb, "0x%08X", static_cast<unsigned>(colour.argb));
        colorizers += std::string("<Colorizer Name=\"") + colour.name + "\" ColorType=\"SolidFill\" Color=\"" + argb + "\"/>";
        parts += std::string("<Part Name=\"") + colour.name +
                 "\" Width=\"1\" Height=\"1\" ResizeType=\"Stretch\" ColorizerName=\"" + colour.name +
                 "\" ColorizerAlphaMod=\"1\"/>";
    }
    return colorizers + "</Colorizers>" + parts + "</Parts>";
}

// A "Look" named `name` filling the control with `part`; `text`, a "TextProperties" element,
// gives it a text.
inline std::string FillLook(char const* name, char const* part, std::string const& text = std::string())
{
    return std::string("<Look Name=\"") + name + "\"><ClientPart Name=\"" + part +
           "\" OffsetLeft=\"0\" OffsetTop=\"0\" OffsetRight=\"0\" OffsetBottom=\"0\"/>" + text + "</Look>";
}

}  // namespace TQTest
