// The skin document of the control-library tests and fuzzers: the controls given as
// "SubControl" elements, with the look lists "one" (1 look), "three" (3) and "fourteen" (14),
// each look a grey fill with a text box over the whole control.
#pragma once

#include <string>

namespace TQTest {

namespace ControlSkinDocumentParts {

inline std::string const kDefinitions = R"(
  <Colorizers><Colorizer Name="grey" ColorType="SolidFill" Color="0xFF808080"/></Colorizers>
  <Parts><Part Name="fill" Width="1" Height="1" ResizeType="Stretch" ColorizerName="grey" ColorizerAlphaMod="1"/></Parts>
  <Looks>
    <Look Name="plain">
      <ClientPart Name="fill" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/>
      <TextProperties TextLeftRel="0" TextLeftAbs="0" TextRightRel="1" TextRightAbs="0" TextHAlign="0"
                      TextTopRel="0" TextTopAbs="0" TextBottomRel="1" TextBottomAbs="0" TextVAlign="0.5"
                      TextForegroundPart="fill"/>
    </Look>
  </Looks>
)";

inline std::string LookList(char const* name, int count)
{
    std::string list = std::string("<LookList Name=\"") + name + "\" NumLooks=\"" + std::to_string(count) + "\">";
    for (int i = 0; i < count; ++i)
        list += "<Look Name=\"plain\" Index=\"" + std::to_string(i) + "\"/>";
    return list + "</LookList>";
}

}  // namespace ControlSkinDocumentParts

inline std::string ControlSkinDocument(std::string const& subControls)
{
    using namespace ControlSkinDocumentParts;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelvo_Skin_Definitions><Application Name=\"TestApp\">" +
           kDefinitions + "<LookLists>" + LookList("one", 1) + LookList("three", 3) + LookList("fourteen", 14) +
           "</LookLists><Skins><Skin Name=\"Default\">" + subControls +
           "</Skin></Skins></Application></Zelvo_Skin_Definitions>\n";
}

}  // namespace TQTest
