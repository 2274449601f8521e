// The shipped skin, read through the factory's skin reader: every control of the screen and its
// menus is there with the class and the looks its control class reads, every name the skin
// refers to is defined, and every image part cuts a rectangle out of an image that loads.
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/VisualPart.h"
#include "tests/Flashwright/Resources/ShippedResources.h"
#include "tests/Flashwright/Resources/XMLOutline.h"

namespace TQTest {
namespace {

using TQ::ConstRCPtr;
using TQ::LControlDescriptor;
using TQ::LControlFactory;
using TQ::RCPtr;

// One control: its path from a top-level control, its class, its look list and how many looks
// its class chooses from.
struct SkinControl {
    // Names from a top-level control down, joined by "/"; Find follows them one descriptor level
    // at a time, so a wrong step anywhere makes the whole row fail.
    char const* path;
    // The class name the descriptor must report, compared as text with GetClassName.
    char const* cls;
    // The look list's name as the factory knows it; the descriptor must hold that very list,
    // compared by pointer rather than by contents.
    char const* lookList;
    // The exact number of slots in that list, e.g. 14 for a button and 1 for a label; every slot
    // is checked, so a list with one slot too many or too few fails.
    unsigned long looks;
};

// clang-format off
SkinControl const kControls[] = {
    {"mainControl", "Flashwright.MainControl", "Screen", 1},
    {"mainControl/mainMenu", "Framework.MainMenu", "PX.MenuBar", 1},
    {"mainControl/mainMenu/templateMenu", "Framework.ComboMenu", "PX.MainMenu.MenuItem", 4},
    {"mainControl/mainMenu/templateMenu/popupMenu", "Framework.PopupMenu", "PX.Grouper", 3},
    {"mainControl/mainMenu/templateMenu/popupMenu/corner", "Framework.Label", "PX.ScrollCorner", 1},
    {"mainControl/mainMenu/templateMenu/popupMenu/vBar", "Framework.ScrollBar", "PX.ScrollBar", 1},
    {"mainControl/mainMenu/templateMenu/popupMenu/vBar/dec", "Framework.Button", "PX.ScrollButton", 14},
    {"mainControl/mainMenu/templateMenu/popupMenu/vBar/inc", "Framework.Button", "PX.ScrollButton", 14},
    {"mainControl/mainMenu/templateMenu/popupMenu/vBar/channel", "Framework.ScrollChannel", "PX.ScrollChannel", 3},
    {"mainControl/mainMenu/templateMenu/popupMenu/vBar/channel/thumb", "Framework.Button", "PX.ScrollThumb", 14},
    {"mainControl/mainMenu/templateMenu/popupMenu/hBar", "Framework.ScrollBar", "PX.ScrollBar", 1},
    {"mainControl/mainMenu/templateMenu/popupMenu/hBar/dec", "Framework.Button", "PX.ScrollButton", 14},
    {"mainControl/mainMenu/templateMenu/popupMenu/hBar/inc", "Framework.Button", "PX.ScrollButton", 14},
    {"mainControl/mainMenu/templateMenu/popupMenu/hBar/channel", "Framework.ScrollChannel", "PX.ScrollChannel", 3},
    {"mainControl/mainMenu/templateMenu/popupMenu/hBar/channel/thumb", "Framework.Button", "PX.ScrollThumb", 14},
    {"mainControl/mainMenu/templateMenu/popupMenu/templateItem", "Framework.MenuItem", "PX.MenuItem", 14},
    {"mainControl/mainMenu/templateMenu/popupMenu/templateItem/checkBox", "Framework.Button", "PX.MenuItem.Check", 14},
    {"mainControl/mainMenu/templateMenu/popupMenu/templateItem/hotKeyLabel", "Framework.Label", "PX.MenuItem.HotKey", 1},
    {"mainControl/labelDevicePicture", "Framework.Label", "Label.DevicePicture", 1},
    {"mainControl/labelDevicePictureText", "Framework.Label", "Label.Caption", 1},
    {"mainControl/labelDeviceName", "Framework.Label", "Label.DeviceName", 1},
    {"mainControl/labelDeviceFirmwareVersion", "Framework.Label", "Label.Version", 1},
    {"mainControl/labelFileFirmwareVersion", "Framework.Label", "Label.Version", 1},
    {"mainControl/labelDeviceReady", "Framework.Label", "Label.Message", 1},
    {"mainControl/labelRelaunchInstructionsWin", "Framework.Label", "Label.Message", 1},
    {"mainControl/labelRelaunchInstructionsMac", "Framework.Label", "Label.Message", 1},
    {"mainControl/labelDeviceNotFound", "Framework.Label", "Label.MessageCentred", 1},
    {"mainControl/labelFirmwareFileMissingOrCorrupt", "Framework.Label", "Label.MessageCentred", 1},
    {"mainControl/labelUpdateNotNeeded", "Framework.Label", "Label.MessageCentred", 1},
    {"mainControl/labelFirmwareUpdateFailed", "Framework.Label", "Label.MessageCentred", 1},
    {"mainControl/labelFirmwareUpdateSucceed", "Framework.Label", "Label.MessageCentred", 1},
    {"mainControl/labelUpdateInProcess", "Framework.Label", "Label.MessageCentred", 1},
    {"mainControl/labelFirmwareImageUploadComplete", "Framework.Label", "Label.MessageCentred", 1},
    {"mainControl/labelDriverIsTooOld", "Framework.Label", "Label.MessageCentred", 1},
    {"mainControl/labelNoCommandLineParams", "Framework.Label", "Label.MessageCentred", 1},
    {"mainControl/buttonNext", "Framework.Button", "Ostrum.ButtonTuner", 14},
    {"mainControl/buttonExit", "Framework.Button", "Ostrum.ButtonTuner", 14},
    {"mainControl/progressBar", "Framework.ProgressBar", "Progress.Bar", 1},
    {"mainControl/progressBar/activeOverlay", "Framework.Panel", "Progress.Overlay", 1},
    {"mainControl/progressBar/percentCompleteLabel", "Framework.Label", "Progress.Percent", 1},
    {"mainControl/progressBar/labelPercentComplete", "Framework.Label", "Progress.PercentSign", 1},
    {"mainControl/progressBar/timeRemainingLabel", "Framework.Label", "Progress.Time", 1},
    {"toolTip", "Framework.ToolTip", "Ostrum.ToolTip", 1},
};
// clang-format on

std::vector<std::string> Split(std::string const& path)
{
    // Splits on each '/', so "mainControl/mainMenu" gives two names and "toolTip" gives one; an
    // empty path gives none, and Find needs at least one, since it reads names.front().
    std::vector<std::string> names;
    std::istringstream in(path);
    for (std::string name; std::getline(in, name, '/');)
        names.push_back(name);
    return names;
}

// Each test gets a fresh fixture and so a fresh factory, loaded once in SetUp; the tests then read
// descriptors, look lists and parts from it or compare it with the raw document.
class ShippedSkin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Language 9 (the value the text-fit test calls English) with the shipped folder; the
        // result is compared with 0, and ASSERT stops the test here rather than letting later
        // lookups run on an empty factory.
        ASSERT_EQ(mFactory->LoadResources(ShippedResources::Folder(), 9), 0);
        // The shipped documents must yield exactly one application skin.
        ASSERT_EQ(mFactory->GetApplicationSkinCount(), 1u);
    }

    // The descriptor at the path; null when a step is missing.
    ConstRCPtr<LControlDescriptor> Find(std::string const& path) const
    {
        // Starts from the top-level descriptor named by the first step, then at each later step
        // replaces current with the child of that name; when no child matches, next stays null,
        // the loop ends and null is returned.
        std::vector<std::string> const names = Split(path);
        ConstRCPtr<LControlDescriptor> current(mFactory->GetControlDescriptor(names.front().c_str()));
        for (std::size_t i = 1; i < names.size() && !!current; ++i) {
            ConstRCPtr<LControlDescriptor> next;
            LControlDescriptor::Children const& children = current->GetChildren();
            for (unsigned long k = 0; k < children.GetCount(); ++k) {
                // Names are compared exactly after narrowing; if two children share a name the
                // last one wins, because the inner loop keeps overwriting next.
                if (children[k]->GetControlName().Narrow() == names[i])
                    next = children[k];
            }
            current = next;
        }
        return current;
    }

    // Built when the fixture is, so no skin or cached part carries over from one test to the next.
    RCPtr<LControlFactory> mFactory = LControlFactory::Create("Cindrel");
};

// For each table row the descriptor at its path must exist, report its class, carry skin and
// layout descriptors, and point at the factory's own look list with exactly the row's number of
// slots.
TEST_F(ShippedSkin, EveryControlHasItsClassAndEveryLookItsClassChoosesFrom)
{
    for (SkinControl const& control : kControls) {
        // Tags every failure below with the row's path; an ASSERT in this loop ends the whole test
        // at the first bad row, so the trace names which one.
        SCOPED_TRACE(control.path);
        ConstRCPtr<LControlDescriptor> const descriptor = Find(control.path);
        ASSERT_TRUE(!!descriptor);
        EXPECT_EQ(descriptor->GetClassName(), control.cls);
        ASSERT_TRUE(!!descriptor->GetSkinDescriptor());
        ASSERT_TRUE(!!descriptor->GetLayoutDescriptor());
        RCPtr<TQ::LSkinDescriptor::LookList> const& looks = descriptor->GetSkinDescriptor()->lookList;
        ASSERT_TRUE(!!looks);
        // Pointer equality: the skin must share the list the factory hands out by that name, not
        // merely hold an equal one.
        EXPECT_EQ(looks.Get(), mFactory->GetLookList(control.lookList).Get());
        // ASSERT rather than EXPECT, so a wrong slot count ends the test before the slots are
        // looked at.
        ASSERT_EQ(looks->GetCount(), control.looks);
        for (unsigned long i = 0; i < looks->GetCount(); ++i) {
            ASSERT_TRUE(!!(*looks)[i]) << i;
            // Every look places a client part; a text look colours its text with a solid part.
            EXPECT_TRUE(!!(*looks)[i]->GetClientPart()) << i;
            if ((*looks)[i]->HasTextAttributes()) {
                RCPtr<TQ::LVisualPartDescriptor> const& text = (*looks)[i]->GetTextForegroundPartRCPtr();
                ASSERT_TRUE(!!text) << i;
                // An empty file name means the text colour part draws no image; its colour must
                // come from the colorizer checked next.
                EXPECT_TRUE(text->GetImage().fileName.IsEmpty()) << i;
                EXPECT_TRUE(!!text->GetColorizer()) << i;
            }
        }
    }
}

// The screen's window title, the picture and its state-free lines have no place to show a
// text or show one; the labels the screen writes into all do.
TEST_F(ShippedSkin, LabelsThatShowTextHaveATextBox)
{
    // Only look 0 is checked, which covers each label row, since every "Framework.Label" row in
    // the table has one look.
    for (SkinControl const& control : kControls) {
        std::string const path = control.path;
        // Every label counts except the device picture and the popup's scroll corner, which must
        // not be required to carry text attributes.
        bool const showsText = std::string(control.cls) == "Framework.Label" &&
                               path != "mainControl/labelDevicePicture" &&
                               path.find("popupMenu/corner") == std::string::npos;
        if (!showsText)
            continue;
        // Find's result is used without a check; this relies on every table path resolving, which
        // the first test asserts.
        RCPtr<TQ::LSkinDescriptor::LookList> const& looks = Find(path)->GetSkinDescriptor()->lookList;
        EXPECT_TRUE((*looks)[0]->HasTextAttributes()) << path;
    }
    // The top-level screen, by contrast, must show no text in its only look.
    EXPECT_FALSE((*Find("mainControl")->GetSkinDescriptor()->lookList)[0]->HasTextAttributes());
}

// The menus, buttons and caption keep the system font; the labels of the messages and of the
// device's data name one font and size, small enough for the longest message under the picture.
TEST_F(ShippedSkin, OnlyTheMessageAndDeviceLabelsNameAFont)
{
    TQ::StringT<> name;
    float size = 0;
    int style = 0;
    // The returned count must be exactly 1; the name, size and style it writes are not checked
    // further.
    EXPECT_EQ(mFactory->GetApplicationFontOverrides(name, size, style), 1);
    std::set<std::string> const messageLabels = {"labelDeviceName",
                                                 "labelDeviceFirmwareVersion",
                                                 "labelFileFirmwareVersion",
                                                 "labelDeviceReady",
                                                 "labelRelaunchInstructionsWin",
                                                 "labelRelaunchInstructionsMac",
                                                 "labelDeviceNotFound",
                                                 "labelFirmwareFileMissingOrCorrupt",
                                                 "labelUpdateNotNeeded",
                                                 "labelFirmwareUpdateFailed",
                                                 "labelFirmwareUpdateSucceed",
                                                 "labelUpdateInProcess",
                                                 "labelFirmwareImageUploadComplete",
                                                 "labelDriverIsTooOld",
                                                 "labelNoCommandLineParams"};
    std::set<std::string> named;
    std::set<std::string> fonts;
    // Reads the document's elements in order through ReadOutline rather than the factory's
    // descriptors, so every element that names a font is seen.
    for (XMLElement const& element : ReadOutline(ShippedResources::Skins())) {
        // An element counts if it carries either font attribute, even without the other.
        if (element.attributes.count("FontName") == 0 && element.attributes.count("FontSize") == 0)
            continue;
        named.insert(element.Attribute("Name"));
        // Each key joins the font name and size with a space; a single key in the set means every
        // element that names a font names the same font and size.
        fonts.insert(element.Attribute("FontName") + " " + element.Attribute("FontSize"));
    }
    // Set equality: each message and device-data label names a font, and no other element does.
    EXPECT_EQ(named, messageLabels);
    EXPECT_EQ(fonts.size(), 1u);
}

// The screen's states show these; until it applies one, none shows.
TEST_F(ShippedSkin, StartsWithTheStateControlsHidden)
{
    std::set<std::string> const stateControls = {"buttonNext",
                                                 "buttonExit",
                                                 "progressBar",
                                                 "labelDeviceNotFound",
                                                 "labelUpdateNotNeeded",
                                                 "labelDeviceReady",
                                                 "labelUpdateInProcess",
                                                 "labelFirmwareFileMissingOrCorrupt",
                                                 "labelFirmwareUpdateFailed",
                                                 "labelDriverIsTooOld",
                                                 "labelNoCommandLineParams",
                                                 "labelFirmwareUpdateSucceed",
                                                 "labelRelaunchInstructionsWin",
                                                 "labelRelaunchInstructionsMac",
                                                 "labelFirmwareImageUploadComplete"};
    LControlDescriptor::Children const& children = Find("mainControl")->GetChildren();
    ASSERT_EQ(children.GetCount(), 21u);  // the menu bar, 17 labels, 2 buttons, the progress bar
    for (unsigned long i = 0; i < children.GetCount(); ++i) {
        std::string const name = children[i]->GetControlName().Narrow();
        // Layout visibility must be false for exactly the 15 state controls and true for the other
        // 6: the menu bar, the picture, its caption, the device name and the two versions.
        EXPECT_EQ(children[i]->GetLayoutDescriptor()->visible, stateControls.count(name) == 0) << name;
    }
}

// The menus and the tool tip open over the screen: not clipped to their parents, above their
// siblings; the popup hangs below its title.
TEST_F(ShippedSkin, PopupsAndToolTipsOpenOverTheScreen)
{
    ConstRCPtr<TQ::LLayoutDescriptor> const popup =
        Find("mainControl/mainMenu/templateMenu/popupMenu")->GetLayoutDescriptor();
    // Not clipped to the menu bar, so the popup can draw below the bar's 24-pixel height.
    EXPECT_FALSE(popup->clipToParent);
    EXPECT_EQ(popup->zOrder, 999);
    // The popup's position on axis 1 is taken from its parent at relative 1.0, and its size is a
    // fixed 70 by 71.
    EXPECT_EQ(popup->position[1].reference, TQ::LayoutPosition::kParent);
    EXPECT_EQ(popup->position[1].relative, 1.0f);
    EXPECT_EQ(popup->size[0].absolute, 70.0);
    EXPECT_EQ(popup->size[1].absolute, 71.0);

    ConstRCPtr<TQ::LLayoutDescriptor> const tip = Find("toolTip")->GetLayoutDescriptor();
    EXPECT_FALSE(tip->clipToParent);
    // 9999 against the popup's 999, so the tip also sits above an open menu.
    EXPECT_EQ(tip->zOrder, 9999);
    EXPECT_EQ(tip->size[1].reference, TQ::LayoutSize::kSelf);
    EXPECT_EQ(tip->size[1].absolute, 22.0);
    // The tip's size on axis 1 refers to itself with 22 absolute, and its x text overflow is set
    // to kOverflowExpand.
    EXPECT_EQ(tip->textOverflowX, TQ::LLayoutDescriptor::kOverflowExpand);
}

// The reader drops a part, a docked part or a look-list entry whose name is not defined before
// it, without a word: read the document itself and check every reference.
TEST_F(ShippedSkin, EveryNameIsDefinedBeforeItIsUsed)
{
    std::set<std::string> colorizers, parts, looks, lookLists;
    // Tells Look definitions inside the Looks section from Look references inside LookLists: a
    // Looks element turns it on, a LookLists element turns it off.
    bool inLooks = false;
    // Elements come in document order, so a name counts as defined only if its definition came
    // earlier; each insert must also be new, so defining a name twice fails too.
    for (XMLElement const& element : ReadOutline(ShippedResources::Skins())) {
        std::string const& kind = element.name;
        std::string const name = element.Attribute("Name");
        SCOPED_TRACE(kind + " " + name);
        if (kind == "Colorizer") {
            EXPECT_TRUE(colorizers.insert(name).second);
        } else if (kind == "Part") {
            if (element.attributes.count("ColorizerName")) {
                // A part's colorizer must have been defined before the part.
                EXPECT_EQ(colorizers.count(element.Attribute("ColorizerName")), 1u);
            }
            EXPECT_TRUE(parts.insert(name).second);
            // Besides being defined in order, each Part must survive the reader as a descriptor
            // the factory returns by name.
            EXPECT_TRUE(!!mFactory->GetPartDescriptor(name.c_str()));
        } else if (kind == "Looks") {
            inLooks = true;
        } else if (kind == "LookLists") {
            inLooks = false;
        } else if (kind == "Look" && inLooks) {
            EXPECT_TRUE(looks.insert(name).second);
        } else if (kind == "Look") {
            // A Look outside the Looks section is a reference and must name a look already
            // defined.
            EXPECT_EQ(looks.count(name), 1u);
        } else if (kind == "ClientPart" || kind == "NonClientPart") {
            EXPECT_EQ(parts.count(name), 1u);
        } else if (kind == "TextProperties") {
            // The text foreground part of a look's text properties must be a part defined earlier.
            EXPECT_EQ(parts.count(element.Attribute("TextForegroundPart")), 1u);
        } else if (kind == "LookList") {
            EXPECT_TRUE(lookLists.insert(name).second);
        } else if (kind == "Skin" && element.attributes.count("LookList")) {
            // Only a Skin element carrying a LookList attribute is checked; others name no list.
            EXPECT_EQ(lookLists.count(element.Attribute("LookList")), 1u);
        }
    }
    // Every look list is filled in every slot.
    for (std::string const& name : lookLists) {
        // The checks above see names but not slots, so each list the document defines is read back
        // from the factory and every slot must be filled.
        RCPtr<TQ::LSkinDescriptor::LookList> const list = mFactory->GetLookList(name.c_str());
        ASSERT_TRUE(!!list) << name;
        for (unsigned long i = 0; i < list->GetCount(); ++i)
            EXPECT_TRUE(!!(*list)[i]) << name << " " << i;
    }
}

TEST_F(ShippedSkin, EveryImagePartCutsItsRectangleOutOfAnImageThatLoads)
{
    int images = 0;
    for (XMLElement const& element : ReadOutline(ShippedResources::Skins())) {
        // Only Part elements with a non-empty ImageFile are checked; colour-only parts have no
        // image.
        if (element.name != "Part" || element.Attribute("ImageFile").empty())
            continue;
        ++images;
        RCPtr<TQ::LVisualPartDescriptor> const part = mFactory->GetPartDescriptor(element.Attribute("Name").c_str());
        ASSERT_TRUE(!!part) << element.Attribute("Name");
        TQ::LBitmap::BitmapDescriptor const& image = part->GetImage();
        // Loads the whole image file through LBitmap::Create, on its own, to learn its full size.
        ConstRCPtr<TQ::LBitmap> const whole = TQ::LBitmap::Create(image.fileName);
        ASSERT_TRUE(!!whole) << image.fileName.Narrow();
        TQ::RectT<long> inside(whole->GetSize());
        // The image's full rectangle intersected with the part's cut leaves the cut unchanged only
        // if it lies wholly inside; e.g. a 10 by 10 cut at (95, 0) of a 100-wide image shrinks to
        // 5 wide and fails.
        inside.Intersect(image.rect);
        EXPECT_TRUE(inside == image.rect) << image.fileName.Narrow();
        // Held and let go, as a look does, so that the part's descriptor drops its cached part.
        RCPtr<TQ::LVisualPart> const drawable = part->GetVisualPart();
        EXPECT_TRUE(!!drawable) << element.Attribute("Name");
    }
    // Keeps the loop from passing with nothing checked, e.g. when the outline yields no Part with
    // an ImageFile.
    EXPECT_GT(images, 0);
}

}  // namespace
}  // namespace TQTest
