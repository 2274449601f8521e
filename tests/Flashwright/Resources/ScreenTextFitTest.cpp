// Every text the shipped screen shows can be read: in each of the ten states and in English
// and Simplified Chinese, laid out with the program's own renderer and fonts, the ink of each
// visible text stays inside the window and off every other visible control. What another
// control shows is its face, or for a label its own text; the device picture is the one
// backdrop, on which its caption, the device name and the versions are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Flashwright/UI/LabelFormat.h"
#include "Flashwright/UI/MainControl.h"
#include "TQFramework/Application/FrameworkControlClasses.h"
#include "TQFramework/Controls/Label.h"
#include "tests/Flashwright/Resources/ProgramApplication.h"
#include "tests/Flashwright/Resources/ShippedResources.h"
#include "tests/support/FakeWindowServices.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LMainControl;
using TQ::RCPtr;
using TQ::RectT;

constexpr int kEnglish = 9;
constexpr int kSimplifiedChinese = 2052;
RectT<long> const kWindow(0, 0, 432, 295);

struct ScreenState {
    char const* name;
    void (LMainControl::*apply)();
};

ScreenState const kStates[] = {
    {"ready to update", &LMainControl::SetReadyToUpdateState},
    {"device not found", &LMainControl::SetDeviceNotFoundState},
    {"update not needed", &LMainControl::SetUpdateNotNeededState},
    {"firmware file missing or corrupt", &LMainControl::SetFirmwareFileMissingOrCorruptState},
    {"update in process", &LMainControl::SetUpdateInProcessState},
    {"driver too old", &LMainControl::SetDriverIsTooOldState},
    {"no command-line parameters", &LMainControl::SetNoCommandLineParamsState},
    {"firmware update failed", &LMainControl::SetFirmwareUpdateFailedState},
    {"firmware image upload complete", &LMainControl::SetFirmwareImageUploadCompleteState},
    {"firmware update complete", &LMainControl::SetFirmwareUpdateCompleteState},
};

std::string Describe(RectT<double> const& r)
{
    std::ostringstream text;
    text << r.x << "," << r.y << " " << r.width << "x" << r.height;
    return text.str();
}

bool Inside(RectT<double> const& inner, RectT<double> const& outer)
{
    return inner.GetLeft() >= outer.GetLeft() && inner.GetTop() >= outer.GetTop() &&
           inner.GetRight() <= outer.GetRight() && inner.GetBottom() <= outer.GetBottom();
}

// The union, in which an empty box takes no part (RectT's own keeps its corner).
void Extend(RectT<double>& box, RectT<double> const& with)
{
    if (box.IsEmpty())
        box = with;
    else
        box.Union(with);
}

// The ink of a control's text in window coordinates: each line's ink box as the renderer
// measured it, at the pen position its look draws the line at (the baseline one ascent below
// the line's top). Empty without text.
RectT<double> InkOf(LControl const& control)
{
    RectT<double> ink;
    for (unsigned long look = 0; look < control.GetLookCount(); ++look) {
        TQ::ConstRCPtr<TQ::LLook> const shown = control.GetLook(static_cast<int>(look));
        if (!shown || !control.IsLookVisible(look) || !shown->GetFontText() || control.GetControlText().IsEmpty())
            continue;
        TQ::LFontText const& text = *shown->GetFontText();
        double const ascent = !text.GetFont() ? 0.0 : text.GetFont()->GetAscent();
        TQ::PointT<double> const origin =
            control.GetPositionRootCoordinates() + TQ::PointT<double>(shown->GetTextOrigin());
        for (unsigned long line = 0; line < text.GetLineCount(); ++line) {
            RectT<float> const& placed = text.GetLineRectAt(line);
            RectT<float> const& box = text.GetLineInkBoxAt(line);
            if (box.IsEmpty())
                continue;
            Extend(ink, RectT<double>(origin.x + placed.x + box.x, origin.y + placed.y - ascent + box.y, box.width,
                                      box.height));
        }
    }
    return ink;
}

RectT<double> RectOf(LControl const& control)
{
    return RectT<double>(control.GetPositionRootCoordinates(), control.GetSize());
}

bool IsLabel(LControl const& control)
{
    return dynamic_cast<TQ::LLabel const*>(&control) != nullptr;
}

// The faults of one laid-out screen, one line each.
std::vector<std::string> ReadabilityFaults(LControl const& screen)
{
    std::vector<LControl const*> visible;
    for (unsigned long i = 0; i < screen.GetChildCount(); ++i) {
        LControl const& child = *screen.GetChildAt(i);
        if (child.IsVisible(LControl::kScopeSelf))
            visible.push_back(&child);
    }
    std::vector<std::string> faults;
    for (LControl const* text : visible) {
        RectT<double> const ink = InkOf(*text);
        if (ink.IsEmpty())
            continue;
        std::string const name = text->GetName().Narrow();
        if (!Inside(ink, RectT<double>(kWindow)))
            faults.push_back(name + " " + Describe(ink) + " leaves the window");
        for (LControl const* other : visible) {
            if (other == text)
                continue;
            bool const isPicture = IsLabel(*other) && other->GetControlText().IsEmpty();
            RectT<double> const shows = IsLabel(*other) && !isPicture ? InkOf(*other) : RectOf(*other);
            if (isPicture && Inside(ink, shows))
                continue;
            if (!shows.IsEmpty() && ink.IntersectsWith(shows))
                faults.push_back(name + " " + Describe(ink) + " crosses " + other->GetName().Narrow() + " " +
                                 Describe(shows));
        }
    }
    return faults;
}

class ShippedScreenText : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        mFactory = TQ::LControlFactory::Create("Cindrel");
        TQ::RegisterFrameworkControlClasses(mFactory);
        mFactory->RegisterControlClass(LMainControl::kClassName, &LControl::Create<LMainControl>);
        ASSERT_EQ(mFactory->LoadResources(ShippedResources::Folder(), GetParam()), TQ::Result::OK);
        std::string why;
        mRendering = ProgramApplication::CreateRendering(kWindow.GetSize(), why);
        if (!mRendering.renderer)
            GTEST_SKIP() << why;
        mApplication = ProgramApplication::Create(mFactory, mRendering.renderer, GetParam());
        ASSERT_TRUE(!!mApplication);
        mHost = std::make_unique<FakeWindowServices>(RectT<long>(TQ::PointT<long>(200, 100), kWindow.GetSize()),
                                                     mRendering.renderer);
        mScreen = RCPtr<LMainControl>::Downcast(mFactory->CreateControl("mainControl", mHost->GetRootWindow()));
        ASSERT_TRUE(!!mScreen);
        ASSERT_EQ(mHost->GetRootWindow()->SetRootControl(RCPtr<LControl>(mScreen)), TQ::Result::OK);
        // What the device and the file report, as the screen shows them after its search.
        ShowFormatted("labelDeviceName", "DJ-SIM");
        ShowFormatted("labelDeviceFirmwareVersion", "0.256.0");
        ShowFormatted("labelFileFirmwareVersion", "0.512.0");
    }
    void TearDown() override
    {
        if (!!mHost && !!mHost->GetRootWindow())
            mHost->GetRootWindow()->SetRootControl(RCPtr<LControl>());
        mScreen = RCPtr<LMainControl>();
        mHost.reset();
    }

    void ShowFormatted(char const* name, char const* value)
    {
        RCPtr<LControl> const label = mScreen->GetChild(name);
        ASSERT_TRUE(!!label) << name;
        label->SetControlText(TQ::FormatLabel(label->GetStringTableEntry("LABEL"), value));
    }

    // The picture of a state, "screen-en-ready-to-update".
    std::string PictureName(ScreenState const& state) const
    {
        std::string name = std::string("screen-") + (GetParam() == kEnglish ? "en-" : "zh-") + state.name;
        std::replace(name.begin(), name.end(), ' ', '-');
        return name;
    }

    RCPtr<TQ::LControlFactory> mFactory;
    ProgramApplication::Rendering mRendering;
    RCPtr<TQ::LFrameworkApp> mApplication;
    std::unique_ptr<FakeWindowServices> mHost;
    RCPtr<LMainControl> mScreen;
};

TEST_P(ShippedScreenText, EveryVisibleTextStaysInTheWindowAndOffTheOtherControls)
{
    for (ScreenState const& state : kStates) {
        (mScreen.Get()->*state.apply)();
        mScreen->CalculateControlRect();
        std::ostringstream faults;
        for (std::string const& fault : ReadabilityFaults(*mScreen))
            faults << "\n  " << fault;
        EXPECT_EQ(faults.str(), "") << "state \"" << state.name << "\", language " << GetParam();
        ProgramApplication::SavePicture(mRendering, *mHost->GetRootWindow(), PictureName(state));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedScreenText, ::testing::Values(kEnglish, kSimplifiedChinese),
                         [](::testing::TestParamInfo<int> const& info) {
                             return info.param == kEnglish ? std::string("English")
                                                           : std::string("SimplifiedChinese");
                         });

}  // namespace
}  // namespace TQTest
