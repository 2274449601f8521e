/*
 * Each test writes an XML skin document into a temporary folder and passes its path to the
 * factory's LoadSkins, then reads back colorizers, parts, looks, look lists, application skins and
 * their control descriptors. The shared definitions mix valid entries with duplicates and
 * incomplete ones, so the expectations show which definitions are kept: the first one for named
 * definitions, the later one for top-level controls looked up by name. Successive loads add to
 * what the factory holds, and a failed parse keeps what was read before it. Image file names are
 * resolved against the resource folder that SetUp sets.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/Defs/Types/DocumentNesting.h"
#include "tests/support/TempFolder.h"

namespace TQ {
namespace {

// The shape of the shipped skin file: colorizers, parts, looks, look lists, skins.
std::string const kDefinitions = R"(
  <Colorizers>
    <Colorizer Name="grey" ColorType="SolidFill" Color="0xFF303030"/>
    <Colorizer Name="grey" ColorType="SolidFill" Color="0xFFFFFFFF"/>
    <Colorizer Name="fade" ColorType="LinearGradient" Color="0xFF000000" GradientEndColor="0xFFFFFFFF"
               GradientStartX="0.5" GradientStartY="0.25" GradientEndX="1" GradientEndY="0.75"/>
    <Colorizer Name="halfFade" ColorType="RadialGradient" Color="0xFF000000" GradientEndColor="0xFFFFFFFF"
               GradientStartX="0.5" GradientStartY="0.25" GradientEndX="1"/>
  </Colorizers>
  <Parts>
    <Part Name="image" Width="0x0010" Height="12abc" ResizeType="Tile" ImageFile="Buttons/Big.PNG" ImageLocX="1"
          ImageLocY="2" ColorizerMaskFile="Masks/Mask.PNG" MaskLocX="3" MaskLocY="4" ColorizerAlphaMod="0.5"/>
    <Part Name="fill" Width="5" Height="6" ResizeType="Center" ColorizerName="grey"/>
    <Part Name="noImage" Width="5" Height="6" ResizeType="Stretch" ImageFile="x.png" ImageLocX="1"/>
    <Part Name="unknownColour" Width="5" Height="6" ResizeType="Stretch" ColorizerName="none"/>
  </Parts>
  <Looks>
    <Look Name="normal">
      <ClientPart Name="fill" OffsetLeft="1" OffsetTop="2" OffsetRight="3" OffsetBottom="4"/>
      <NonClientParts>
        <NonClientPart Name="image" OffsetLeft="1" OffsetTop="2"/>
        <NonClientPart Name="fill" Width="7" Height="0"/>
        <NonClientPart Name="unknown" OffsetLeft="1"/>
      </NonClientParts>
      <TextProperties TextLeftRel="0" TextLeftAbs="2" TextRightRel="1" TextRightAbs="-2" TextHAlign="0.5"
                      TextTopRel="0" TextTopAbs="1" TextBottomRel="1" TextBottomAbs="-1" TextVAlign="0.5"
                      TextForegroundPart="fill"/>
    </Look>
    <Look Name="pressed">
      <TextProperties TextLeftRel="0" TextLeftAbs="2" TextRightRel="1" TextRightAbs="-2" TextHAlign="0.5"
                      TextTopRel="0" TextTopAbs="1" TextBottomRel="1" TextVAlign="0.5" TextForegroundPart="fill"/>
    </Look>
    <Look Name="normal"/>
  </Looks>
  <LookLists>
    <LookList Name="button" NumLooks="3">
      <Look Name="normal" Index="0"/>
      <Look Name="pressed" Index="2"/>
      <Look Name="unknown" Index="1"/>
      <Look Name="normal" Index="3"/>
      <Look Name="normal" Index="-1"/>
    </LookList>
    <LookList Name="button" NumLooks="1">
      <Look Name="pressed" Index="1"/>
    </LookList>
  </LookLists>
)";

// Two skins: nested SubControls with out-of-order LayoutOrder values, two top-level "mainControl"
// controls, a CreateParam containing an entity, and layout values in mixed forms such as "0x10",
// "True" and "true".
std::string const kSkins = R"(
  <Skins>
    <Skin Name="Dark" FontName="Arial" FontSize="8.25" FontStyle="0">
      <SubControl Class="Flashwright.MainControl" Name="mainControl" TabStop="3" IsVisible="False" LayoutOrder="9"
                  XSizeToControl="Self" YSizeToControl="Client" XPositionToControl="Self" YPositionToControl="Screen"
                  XPositionRel="0.5" XPositionAbs="0x10" XSizeAbs="300" YSizeAbs="-20" XIsDocked="True"
                  YIsDocked="true" XPlacementAnchor="1" ClipToParent="False" Z_Order="4"
                  TextOverflowXType="Wrap" TextOverflowYType="Wrap" TextDecoration="underline"
                  XMinSizeToControl="Self" YMinSizeToControl="buttonExit" YMinSizeRel="0.25" YMinSizeAbs="7"
                  XMaxSizeToControl="mainControl" XMaxSizeAbs="640"
                  FontName="Arial" FontSize="10" FontSizeIsRelative="True" FontStyle="1">
        <Skin Name="mainSkin" LookList="button"/>
        <SubControl Class="Framework.Button" Name="buttonExit" TabStop="2" IsVisible="False" LayoutOrder="3"
                    XSizeToControl="labelStatus" FontInheritsFromParent="True" FontSizeIsRelative="True">
          <Skin Name="exitSkin" LookList="unknown"/>
          <CreateParamList>
            <CreateParam ID="AUTO_VALUE_SET">true</CreateParam>
            <CreateParam ID="IS_RADIO">1 &amp; 2</CreateParam>
          </CreateParamList>
        </SubControl>
        <SubControl Class="Framework.Label" Name="labelA" LayoutOrder="1"/>
        <SubControl Class="Framework.Label" Name="labelB" LayoutOrder="3"/>
        <SubControl Class="Framework.Label" Name="labelC" LayoutOrder="0"/>
      </SubControl>
      <SubControl Class="Framework.Panel" Name="panel" LayoutOrder="1"/>
      <SubControl Class="Framework.Panel" Name="mainControl" LayoutOrder="0"/>
    </Skin>
    <Skin Name="Light">
      <SubControl Class="Framework.Panel" Name="lightPanel"/>
    </Skin>
  </Skins>
)";

// The root element's name has a default, but the first test shows that any name is accepted.
std::string Document(std::string const& body, char const* root = "Zelvo_Skin_Definitions")
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + root + ">" + body + "</" + root + ">";
}

// Everything sits inside one Application element, whose Name becomes the factory's application
// name.
std::string Shipped()
{
    return Document("<Application Name=\"Cindrel\">" + kDefinitions + kSkins + "</Application>");
}

class ControlFactorySkinsTest : public ::testing::Test {
protected:
    // Part image paths come out as this folder plus the file name, for example
    // "/res/buttons/big.png".
    void SetUp() override { mFactory->SetResourceFolder("/res/"); }

    // The text is written as raw bytes with no terminator, so an empty string gives a file of
    // exactly 0 bytes.
    TQResult Load(std::string const& document, char const* name = "Skins.xml")
    {
        return mFactory->LoadSkins(mFolder.Write(name, std::vector<std::uint8_t>(document.begin(), document.end())));
    }

    // Returns the first direct child with that control name, or a null pointer; it does not search
    // deeper.
    RCPtr<LControlDescriptor> Control(RCPtr<LControlDescriptor> const& parent, char const* name) const
    {
        LControlDescriptor::Children const& children = parent->GetChildren();
        for (unsigned long i = 0; i < children.GetCount(); ++i) {
            if (children[i]->GetControlName() == name)
                return children[i];
        }
        return RCPtr<LControlDescriptor>();
    }

    std::vector<std::string> ChildNames(RCPtr<LControlDescriptor> const& parent) const
    {
        std::vector<std::string> names;
        for (unsigned long i = 0; i < parent->GetChildren().GetCount(); ++i)
            names.push_back(parent->GetChildren()[i]->GetControlName().Narrow());
        return names;
    }

    // Declared before mFactory, so the folder is destroyed after the factory.
    TempFolder mFolder;
    // Each test starts with a factory of its own; some tests replace it.
    RCPtr<LControlFactory> mFactory = LControlFactory::Create("App");
};

TEST_F(ControlFactorySkinsTest, TheRootIsIgnoredWhateverItsName)
{
    // A colorizer directly under a root named "Skins" is still read.
    std::string const colorizer = "<Colorizer Name=\"c\" ColorType=\"SolidFill\" Color=\"0xFF000000\"/>";
    EXPECT_EQ(Load(Document(colorizer, "Skins")), 0);
    EXPECT_TRUE(!!mFactory->GetColorizer("c"));
    // A "Skin" as the root opens no application skin.
    EXPECT_EQ(Load("<Skin Name=\"s\"><SubControl Class=\"A\" Name=\"b\"/></Skin>"), 0);
    EXPECT_EQ(mFactory->GetApplicationSkinCount(), 0u);
}

TEST_F(ControlFactorySkinsTest, Colorizers)
{
    ASSERT_EQ(Load(Shipped()), 0);
    EXPECT_EQ(mFactory->GetApplicationName(), "Cindrel");
    RCPtr<LColorizer> const grey = mFactory->GetColorizer("grey");
    EXPECT_EQ(grey->GetColor().GetARGB(), 0xFF303030u);  // the first definition stays
    EXPECT_EQ(grey->GetColorType(), LColorizer::kSolidFill);

    RCPtr<LColorizer> const fade = mFactory->GetColorizer("fade");
    EXPECT_EQ(fade->GetColorType(), LColorizer::kLinearGradient);
    EXPECT_EQ(fade->GetGradientEndColor().GetARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(fade->GetGradientStartX(), 0.5f);
    EXPECT_EQ(fade->GetGradientEndY(), 0.75f);

    // "GradientEndY" missing: a solid fill with the default end colour and the points read so far.
    RCPtr<LColorizer> const halfFade = mFactory->GetColorizer("halfFade");
    EXPECT_EQ(halfFade->GetColorType(), LColorizer::kSolidFill);
    EXPECT_EQ(halfFade->GetGradientEndColor(), ColorF());
    EXPECT_EQ(halfFade->GetGradientStartY(), 0.25f);
    EXPECT_EQ(halfFade->GetGradientEndX(), 1.0f);
    EXPECT_EQ(halfFade->GetGradientEndY(), 0.0f);
}

TEST_F(ControlFactorySkinsTest, Parts)
{
    ASSERT_EQ(Load(Shipped()), 0);
    RCPtr<LVisualPartDescriptor> const image = mFactory->GetPartDescriptor("image");
    ASSERT_TRUE(!!image);
    EXPECT_EQ(image->GetImage().fileName, "/res/buttons/big.png");  // lower-cased
    // Location (1, 2) with the part's size: Width "0x0010" reads as 16 and Height "12abc" as 12.
    EXPECT_EQ(image->GetImage().rect, RectT<long>(1, 2, 16, 12));
    EXPECT_EQ(image->GetMask().fileName, "/res/Masks/Mask.PNG");  // as written
    // The mask uses its own location (3, 4) and the same 16 by 12 size.
    EXPECT_EQ(image->GetMask().rect, RectT<long>(3, 4, 16, 12));
    EXPECT_EQ(image->GetResizeType(), LBitmap::RESIZE_TILE);
    EXPECT_EQ(image->GetAlphaModulation(), 0.5f);
    // Without a ColorizerName the part has no colorizer.
    EXPECT_TRUE(!image->GetColorizer());

    RCPtr<LVisualPartDescriptor> const fill = mFactory->GetPartDescriptor("fill");
    ASSERT_TRUE(!!fill);
    EXPECT_TRUE(fill->GetImage().fileName.IsEmpty());
    EXPECT_EQ(fill->GetSize(), SizeT<long>(5, 6));
    EXPECT_EQ(fill->GetColorizer(), mFactory->GetColorizer("grey"));
    EXPECT_EQ(fill->GetResizeType(), LBitmap::RESIZE_CENTER);
    EXPECT_EQ(fill->GetAlphaModulation(), 1.0f);

    // "noImage" has an image file but no ImageLocY, and "unknownColour" names no loaded colorizer;
    // neither part is kept.
    EXPECT_TRUE(!mFactory->GetPartDescriptor("noImage"));
    EXPECT_TRUE(!mFactory->GetPartDescriptor("unknownColour"));
}

TEST_F(ControlFactorySkinsTest, Looks)
{
    ASSERT_EQ(Load(Shipped()), 0);
    RCPtr<LLookDescriptor> const normal = mFactory->GetLookDescriptor("normal");
    ASSERT_TRUE(!!normal);
    LDockedPart::DockingInfo const& client = normal->GetClientPart()->GetDockingInfo();
    // Offsets on all four sides give four docking flags, 0xF.
    EXPECT_EQ(client.dockingFlags, 0xF);
    // The digits encode the four offsets: 1 + 10 x 2 + 100 x 3 + 1000 x 4 = 4321, that is left 1,
    // top 2, right 3, bottom 4.
    EXPECT_EQ(client.leftOffset + 10 * client.topOffset + 100 * client.rightOffset + 1000 * client.bottomOffset, 4321);
    ASSERT_EQ(normal->GetNonClientParts().GetCount(), 2u);  // the unknown part is dropped
    LDockedPart::DockingInfo const& leftTop = normal->GetNonClientParts()[0]->GetDockingInfo();
    // Left and top offsets only: two flags, 3, and no width, since none was given.
    EXPECT_EQ(leftTop.dockingFlags, 3);
    EXPECT_FALSE(leftTop.hasWidth);
    LDockedPart::DockingInfo const& centred = normal->GetNonClientParts()[1]->GetDockingInfo();
    // Width 7 and Height 0 with no offsets: no docking flag and a width, while a height of 0
    // counts as none.
    EXPECT_EQ(centred.dockingFlags, 0);
    EXPECT_TRUE(centred.hasWidth);
    EXPECT_EQ(centred.width, 7);
    EXPECT_FALSE(centred.hasHeight);
    EXPECT_TRUE(normal->HasTextAttributes());
    // For a 100 by 20 box: left 0 x 100 + 2 = 2, right 1 x 100 - 2 = 98, top 1, bottom 20 - 1 =
    // 19, which gives (2, 1, 96, 18).
    EXPECT_EQ(normal->GetTextBox(SizeT<float>(100, 20)), RectT<float>(2, 1, 96, 18));
    EXPECT_EQ(normal->GetTextForegroundPartRCPtr(), mFactory->GetPartDescriptor("fill"));
    // One of the eleven missing.
    EXPECT_FALSE(mFactory->GetLookDescriptor("pressed")->HasTextAttributes());
}

TEST_F(ControlFactorySkinsTest, LookLists)
{
    ASSERT_EQ(Load(Shipped()), 0);
    RCPtr<LSkinDescriptor::LookList> const list = mFactory->GetLookList("button");
    ASSERT_EQ(list->GetCount(), 3u);  // the second definition and its entries are ignored
    EXPECT_EQ((*list)[0], mFactory->GetLookDescriptor("normal"));
    // Slot 1 named the unknown look, so it stays null; indices 3 and -1 lie outside NumLooks 3 and
    // are dropped.
    EXPECT_TRUE(!(*list)[1]);
    EXPECT_EQ((*list)[2], mFactory->GetLookDescriptor("pressed"));
}

TEST_F(ControlFactorySkinsTest, ApplicationSkins)
{
    ASSERT_EQ(Load(Shipped()), 0);
    ASSERT_EQ(mFactory->GetApplicationSkinCount(), 2u);
    EXPECT_EQ(mFactory->GetActiveApplicationSkin(), 0u);
    RCPtr<LControlDescriptor> const dark = mFactory->GetApplicationSkins()[0];
    // The skin's descriptor has class "Application" and takes the application's name as its
    // control name.
    EXPECT_EQ(dark->GetClassName(), "Application");
    EXPECT_EQ(dark->GetControlName(), "Cindrel");
    EXPECT_EQ(dark->GetSkinDescriptor()->GetName(), "Dark");
    EXPECT_EQ(dark->GetSkinDescriptor()->fontName, "Arial");
    EXPECT_EQ(dark->GetSkinDescriptor()->fontSize, 8.25f);
    EXPECT_EQ(dark->GetSkinDescriptor()->fontStyle, 0);
    // The top-level controls keep document order; the children of a control are sorted.
    EXPECT_EQ(ChildNames(dark), (std::vector<std::string>{"mainControl", "panel", "mainControl"}));
    RCPtr<LControlDescriptor> const main = dark->GetChildren()[0];
    // Sorted by LayoutOrder 0, 1, 3, 3; the two entries with 3 keep document order, buttonExit
    // before labelB.
    EXPECT_EQ(ChildNames(main), (std::vector<std::string>{"labelC", "labelA", "buttonExit", "labelB"}));
    // The second skin gives no FontStyle, which reads as -1.
    EXPECT_EQ(mFactory->GetApplicationSkins()[1]->GetSkinDescriptor()->fontStyle, -1);
}

TEST_F(ControlFactorySkinsTest, LayoutAttributes)
{
    ASSERT_EQ(Load(Shipped()), 0);
    RCPtr<LControlDescriptor> const main = mFactory->GetApplicationSkins()[0]->GetChildren()[0];
    LLayoutDescriptor const& layout = *main->GetLayoutDescriptor();
    EXPECT_EQ(layout.tabStop, 0);  // ignored directly under the skin
    EXPECT_TRUE(layout.visible);   // likewise
    EXPECT_FALSE(layout.clipToParent);
    EXPECT_EQ(layout.zOrder, 4);
    EXPECT_EQ(layout.layoutOrder, 9);
    EXPECT_EQ(layout.position[0].reference, LayoutPosition::kSibling);
    // "Self" as a position reference is taken as a sibling of that name, whereas for the size
    // below it gives kSelf.
    EXPECT_EQ(layout.position[0].referenceName, "Self");
    // "Screen" gives a parent reference.
    EXPECT_EQ(layout.position[1].reference, LayoutPosition::kParent);
    EXPECT_EQ(layout.position[0].relative, 0.5f);
    EXPECT_EQ(layout.position[0].absolute, 0.0);  // "0x10" read as a decimal
    EXPECT_EQ(layout.position[0].anchor, 1.0f);
    EXPECT_TRUE(layout.position[0].docked);
    EXPECT_FALSE(layout.position[1].docked);
    EXPECT_EQ(layout.size[0].reference, LayoutSize::kSelf);
    EXPECT_EQ(layout.size[1].reference, LayoutSize::kClient);
    EXPECT_EQ(layout.size[0].absolute, 300.0);
    EXPECT_EQ(layout.size[1].absolute, -20.0);
    EXPECT_EQ(layout.textOverflowX, LLayoutDescriptor::kOverflowWrap);
    EXPECT_EQ(layout.textOverflowY, LLayoutDescriptor::kOverflowYClip);  // "Wrap" is no vertical overflow
    EXPECT_EQ(layout.textDecoration, "underline");
    // "Self" as a minimum-size reference is no other control, while "buttonExit" is one.
    EXPECT_FALSE(layout.minSize[0].otherControl);
    EXPECT_TRUE(layout.minSize[1].otherControl);
    EXPECT_EQ(layout.minSize[1].referenceName, "buttonExit");
    EXPECT_EQ(layout.minSize[1].relative, 0.25f);
    EXPECT_EQ(layout.minSize[1].absolute, 7.0);
    EXPECT_EQ(layout.maxSize[0].referenceName, "mainControl");
    EXPECT_EQ(layout.maxSize[0].absolute, 640.0);

    LLayoutDescriptor const& exit = *Control(main, "buttonExit")->GetLayoutDescriptor();
    EXPECT_EQ(exit.tabStop, 2);  // applied one level deeper
    EXPECT_FALSE(exit.visible);
    // A size referred to another control's name is a sibling reference, even though the document
    // has no "labelStatus".
    EXPECT_EQ(exit.size[0].reference, LayoutSize::kSibling);
    EXPECT_EQ(exit.size[0].referenceName, "labelStatus");
}

TEST_F(ControlFactorySkinsTest, ControlSkinsTakeTheFontAndLookListOfTheirControl)
{
    ASSERT_EQ(Load(Shipped()), 0);
    RCPtr<LControlDescriptor> const main = mFactory->GetApplicationSkins()[0]->GetChildren()[0];
    LSkinDescriptor const& mainSkin = *main->GetSkinDescriptor();
    EXPECT_EQ(mainSkin.GetName(), "mainSkin");
    // The control skin takes its font from the SubControl's attributes, size 10 and style 1, not
    // the enclosing skin's 8.25.
    EXPECT_EQ(mainSkin.fontName, "Arial");
    EXPECT_EQ(mainSkin.fontSize, 10.0f);
    EXPECT_EQ(mainSkin.fontStyle, 1);
    EXPECT_TRUE(mainSkin.fontSizeIsRelative);
    EXPECT_FALSE(mainSkin.fontInheritsFromParent);
    // The LookList name resolves to the kept "button" list.
    EXPECT_EQ(mainSkin.lookList, mFactory->GetLookList("button"));

    RCPtr<LControlDescriptor> const exit = Control(main, "buttonExit");
    LSkinDescriptor const& exitSkin = *exit->GetSkinDescriptor();
    EXPECT_TRUE(exitSkin.fontInheritsFromParent);
    EXPECT_FALSE(exitSkin.fontSizeIsRelative);  // no "FontSize"
    EXPECT_EQ(exitSkin.fontStyle, -1);
    // "unknown" names no look list, so the pointer stays null.
    EXPECT_TRUE(!exitSkin.lookList);
    // The CreateParamList entries become a string table keyed by their ID.
    RCPtr<LStringTable> const parameters = exit->GetCreateParams();
    ASSERT_TRUE(!!parameters);
    StringT<> text;
    EXPECT_TRUE(parameters->GetString("IS_RADIO", text));
    EXPECT_EQ(text, " 2");  // a later piece of character data replaces an earlier one
    EXPECT_TRUE(parameters->GetString("AUTO_VALUE_SET", text));
    EXPECT_EQ(text, "true");
}

TEST_F(ControlFactorySkinsTest, FontTranslationsApplyInTheLanguageOfTheStringTables)
{
    // The first FontLocale applies to skin "s"; the second, before skin "t", gives another locale
    // ID.
    std::string const skin = Document(R"(
        <FontLocale LCID="0x0009"/>
        <Skin Name="s" FontName="Arial">
          <FontXLat Name="Arial" XLat="Liberation Sans"/>
          <FontXLat Name="Arial" XLat="Other"/>
          <SubControl Class="A" Name="a" FontName="Arial"><Skin Name="n"/></SubControl>
        </Skin>
        <FontLocale LCID="0x0007"/>
        <Skin Name="t" FontName="Tahoma"><FontXLat Name="Tahoma" XLat="DejaVu Sans"/></Skin>)");
    ASSERT_EQ(Load(skin), 0);
    RCPtr<LControlDescriptor> const first = mFactory->GetApplicationSkins()[0];
    // Of the two translations for the same font the first applies, and it reaches the nested
    // control's skin too.
    EXPECT_EQ(first->GetSkinDescriptor()->fontName, "Liberation Sans");
    EXPECT_EQ(first->GetChildren()[0]->GetSkinDescriptor()->fontName, "Liberation Sans");
    // The translation given under the second FontLocale is not applied.
    EXPECT_EQ(mFactory->GetApplicationSkins()[1]->GetSkinDescriptor()->fontName, "Tahoma");
    // Cleared at the second top-level skin.
    EXPECT_EQ(mFactory->TranslateFontName("Arial"), "Arial");
}

TEST_F(ControlFactorySkinsTest, ElementsOutOfPlaceAreIgnored)
{
    // Each body places elements where they don't belong: look contents outside a Look, control
    // contents outside a Skin, a Skin without a Name and a look entry outside a LookList, and a
    // LookList inside a SubControl.
    char const* const bodies[] = {
        "<ClientPart Name='p' OffsetLeft='1' OffsetTop='1' OffsetRight='1' OffsetBottom='1'/><NonClientPart Name='p'/>"
        "<TextProperties TextLeftRel='0' TextLeftAbs='0' TextRightRel='0' TextRightAbs='0' TextHAlign='0' "
        "TextTopRel='0' TextTopAbs='0' TextBottomRel='0' TextBottomAbs='0' TextVAlign='0' TextForegroundPart='p'/>",
        "<SubControl Class='A' Name='a'/><SubControl Name='noClass'/><CreateParamList><CreateParam ID='X'>1"
        "</CreateParam></CreateParamList><FontLocale LCID='9'/><FontXLat Name='a' XLat='b'/>",
        "<Skin FontName='no name'/><Look Name='l' Index='0'/>",
        "<Skin Name='s'><SubControl Class='A' Name='a'><LookList Name='late' NumLooks='2'/><Skin Name='n'/>"
        "</SubControl></Skin>",
    };
    for (char const* body : bodies) {
        // A new factory per body, so nothing loaded by one body shows up in the next.
        mFactory = LControlFactory::Create("App");
        std::string const parts = "<Colorizer Name='c' ColorType='SolidFill' Color='0xFF000000'/>"
                                  "<Part Name='p' Width='1' Height='1' ResizeType='Stretch' ColorizerName='c'/>";
        // Stray elements don't fail the load.
        EXPECT_EQ(Load(Document(parts + body)), 0) << body;
        EXPECT_TRUE(!mFactory->GetLookList("late")) << body;
        EXPECT_EQ(mFactory->TranslateFontName("a"), "a") << body;
        // Wherever a body did make a skin, its first control got no look list.
        for (unsigned long i = 0; i < mFactory->GetApplicationSkinCount(); ++i)
            EXPECT_TRUE(!mFactory->GetApplicationSkins()[i]->GetChildren()[0]->GetSkinDescriptor()->lookList);
    }
}

// The throw of a handler stops the parse inside expat; nothing unwinds through it.
TEST_F(ControlFactorySkinsTest, ASubControlWithoutClassOrNameStopsTheParse)
{
    // The first document closes its element with the wrong tag; the error text and line it sets
    // remain through the loads below.
    ASSERT_EQ(Load(Document("<a>\n</b>")), LXMLReader::kParseFailed);
    for (char const* control : {"<SubControl Name='x'/>", "<SubControl Class='A'/>"}) {
        // The control before the bad SubControl is kept, and the one after it is never read.
        EXPECT_EQ(Load(Document(std::string("<Skin Name='s'><SubControl Class='A' Name='kept'/>") + control +
                                "<SubControl Class='A' Name='lost'/></Skin>")),
                  LXMLReader::kParseFailed);
        EXPECT_EQ(mFactory->GetLastErrorText(), "mismatched tag");  // left as it was
        EXPECT_EQ(mFactory->GetLastErrorLine(), 3);
        EXPECT_TRUE(!!mFactory->GetControlDescriptor("kept"));
        EXPECT_TRUE(!mFactory->GetControlDescriptor("lost"));
    }
}

// Without a limit the parse goes through and releasing the descriptors, one level of recursion
// per "SubControl", overflows the stack.
TEST_F(ControlFactorySkinsTest, SubControlsNestedBeyondTheLimitAreRefusedAndWhatWasReadIsReleased)
{
    // Far more levels than the reader allows.
    int const depth = 60000;
    std::string body = "<Application Name='Cindrel'><Skin Name='s'>";
    for (int i = 0; i < depth; ++i)
        body += "<SubControl Class='Panel' Name='c" + std::to_string(i) + "'>";
    for (int i = 0; i < depth; ++i)
        body += "</SubControl>";
    body += "</Skin></Application>";
    EXPECT_EQ(Load(Document(body)), LXMLReader::kParseFailed);
    EXPECT_EQ(mFactory->GetLastErrorText(), "elements nested more than 512 deep");
    ASSERT_EQ(mFactory->GetApplicationSkinCount(), 1u);
    // Root, "Application" and "Skin" take three levels; the controls fill the rest.
    int levels = 0;
    // Follows first children down from the application skin and counts each descriptor that has a
    // child.
    for (RCPtr<LControlDescriptor> control = mFactory->GetApplicationSkins()[0]; control->GetChildren().GetCount() > 0;
         control = control->GetChildren()[0])
        ++levels;
    EXPECT_EQ(levels, kMaxDocumentNesting - 3);
    // Releasing the factory here frees the kept chain of descriptors within the test.
    mFactory = RCPtr<LControlFactory>();
}

TEST_F(ControlFactorySkinsTest, ASecondLoadAddsAndEarlierNamesWin)
{
    ASSERT_EQ(Load(Shipped()), 0);
    ASSERT_EQ(Load(Document("<Colorizer Name='grey' ColorType='SolidFill' Color='0xFF111111'/>"
                            "<Colorizer Name='new' ColorType='SolidFill' Color='0xFF111111'/>"
                            "<Skin Name='third'/>"),
                   "More.xml"),
              0);
    // The first "grey", from the earlier load, still wins.
    EXPECT_EQ(mFactory->GetColorizer("grey")->GetColor().GetARGB(), 0xFF303030u);
    EXPECT_TRUE(!!mFactory->GetColorizer("new"));
    EXPECT_EQ(mFactory->GetApplicationSkinCount(), 3u);
    // Adding skins leaves the active one at 0.
    EXPECT_EQ(mFactory->GetActiveApplicationSkin(), 0u);
}

// An empty file is read as exactly its 0 bytes: a parse error, and what was loaded stays.
TEST_F(ControlFactorySkinsTest, AnEmptyFileIsAParseErrorThatKeepsTheLoadedSkins)
{
    ASSERT_EQ(Load(Shipped()), 0);
    EXPECT_EQ(Load("", "Empty.xml"), LXMLReader::kParseFailed);
    EXPECT_EQ(mFactory->GetLastErrorText(), "no element found");
    EXPECT_EQ(mFactory->GetApplicationSkinCount(), 2u);
}

TEST_F(ControlFactorySkinsTest, AFileThatCannotBeReadFails)
{
    // A path with no file gives Result::Fail rather than a parse failure.
    EXPECT_EQ(mFactory->LoadSkins(mFolder.PathOf("missing.xml")), Result::Fail);
}

TEST_F(ControlFactorySkinsTest, ControlDescriptorsOfTheActiveSkin)
{
    // Before any load there is no active skin to search.
    EXPECT_TRUE(!mFactory->GetControlDescriptor("mainControl"));  // no skin loaded
    ASSERT_EQ(Load(Shipped()), 0);
    RCPtr<LControlDescriptor> const& main = mFactory->GetControlDescriptor("mainControl");
    ASSERT_TRUE(!!main);
    EXPECT_EQ(main->GetClassName(), "Framework.Panel");          // the later of the two
    // Only the active skin's top-level controls are searched.
    EXPECT_TRUE(!mFactory->GetControlDescriptor("buttonExit"));  // nested
    EXPECT_TRUE(!mFactory->GetControlDescriptor("lightPanel"));
    mFactory->SetActiveApplicationSkin(1);
    EXPECT_TRUE(!!mFactory->GetControlDescriptor("lightPanel"));
    // Index 2 is past the two loaded skins, so no descriptor is found.
    mFactory->SetActiveApplicationSkin(2);
    EXPECT_TRUE(!mFactory->GetControlDescriptor("lightPanel"));
}

TEST_F(ControlFactorySkinsTest, DescriptorWithLayout)
{
    ASSERT_EQ(Load(Shipped()), 0);
    RCPtr<LControlDescriptor> const main = mFactory->GetApplicationSkins()[0]->GetChildren()[0];
    RCPtr<LLayoutDescriptor> const layout = LLayoutDescriptor::Create();
    // A copy of main that carries the given layout and name.
    ConstRCPtr<LControlDescriptor> const item = mFactory->GetControlDescriptorWithLayout(main, layout, "item1");
    EXPECT_EQ(item->GetControlName(), "item1");
    EXPECT_EQ(item->GetClassName(), main->GetClassName());
    EXPECT_EQ(item->GetLayoutDescriptor(), layout);
    // The copy keeps main's skin descriptor and parent and has as many children.
    EXPECT_EQ(item->GetSkinDescriptor(), main->GetSkinDescriptor());
    EXPECT_EQ(item->GetChildren().GetCount(), main->GetChildren().GetCount());
    EXPECT_EQ(item->GetParent(), main->GetParent());
}

TEST_F(ControlFactorySkinsTest, ApplicationFontOverrides)
{
    StringT<> name("Tahoma");
    float size = 9.0f;
    int style = 2;
    // Without a skin it returns 1.
    EXPECT_EQ(mFactory->GetApplicationFontOverrides(name, size, style), 1);  // no skin
    ASSERT_EQ(Load(Shipped()), 0);
    // With the active skin's font set it returns 0 and fills in all three values.
    EXPECT_EQ(mFactory->GetApplicationFontOverrides(name, size, style), 0);
    EXPECT_EQ(name, "Arial");
    EXPECT_EQ(size, 8.25f);
    EXPECT_EQ(style, 0);
    mFactory->SetActiveApplicationSkin(1);  // empty name, size 0, style -1
    name = "Tahoma";
    // An empty font name returns 1 and leaves name as it was passed.
    EXPECT_EQ(mFactory->GetApplicationFontOverrides(name, size, style), 1);
    EXPECT_EQ(name, "Tahoma");
    mFactory->SetActiveApplicationSkin(5);
    // An active index past the loaded skins also returns 1.
    EXPECT_EQ(mFactory->GetApplicationFontOverrides(name, size, style), 1);
}

// Test create functions: only their identity is compared, they are never called.
RCPtr<LControl> CreateFirst(RCPtr<LControl> const&, ConstRCPtr<LControlDescriptor> const&)
{
    throw std::logic_error("not called");
}
RCPtr<LControl> CreateSecond(RCPtr<LControl> const&, ConstRCPtr<LControlDescriptor> const&)
{
    throw std::logic_error("not called");
}

TEST_F(ControlFactorySkinsTest, TheFirstRegistrationWinsAndAnUnknownClassThrows)
{
    EXPECT_EQ(mFactory->RegisterControlClass("Framework.Button", CreateFirst), 0);
    // A second registration of the same name also returns 0 but does not replace the first.
    EXPECT_EQ(mFactory->RegisterControlClass("Framework.Button", CreateSecond), 0);
    LControlFactory::CreateFunction function = nullptr;
    EXPECT_EQ(mFactory->GetControlCreateFunction("Framework.Button", function), 0);
    EXPECT_EQ(function, &CreateFirst);
    // Class lookup is case-sensitive; the unknown name throws and leaves function as it was.
    EXPECT_THROW(mFactory->GetControlCreateFunction("Framework.button", function), std::runtime_error);
    EXPECT_EQ(function, &CreateFirst);
}

TEST_F(ControlFactorySkinsTest, LoadResourcesReadsStringsThenSkins)
{
    // One string table holding one string, written as both the application and the framework
    // strings.
    std::string const strings = "<r><StringTable ID='|Cindrel'><String ID='A'><Locale LCID='9'>a</Locale></String>"
                                "</StringTable></r>";
    auto const bytes = [](std::string const& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    mFolder.Write("StringTables.xml", bytes(strings));
    mFolder.Write("Skins.xml", bytes(Shipped()));
    StringT<> const folder = TempFolder::ToString(mFolder.Path());
    // Without the framework strings the load throws before it reads the skins.
    EXPECT_THROW(mFactory->LoadResources(folder, 1033), std::runtime_error);
    // The skins were never read.
    EXPECT_EQ(mFactory->GetApplicationSkinCount(), 0u);
    mFolder.Write("FrameworkStrings.xml", bytes(strings));
    EXPECT_EQ(mFactory->LoadResources(folder, 1033), 0);
    EXPECT_EQ(mFactory->GetApplicationSkinCount(), 2u);
    // The folder is stored with a "/" appended.
    EXPECT_EQ(mFactory->GetResourceFolder(), folder + StringT<>("/"));
    // Part images resolve against that folder, with the file name lower-cased.
    EXPECT_EQ(mFactory->GetPartDescriptor("image")->GetImage().fileName, folder + StringT<>("/buttons/big.png"));
    EXPECT_TRUE(!!mFactory->GetAppStringTable());
}

}  // namespace
}  // namespace TQ
