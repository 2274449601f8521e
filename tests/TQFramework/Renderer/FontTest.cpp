/*
 * Tests LFont's registry of fonts in use and its measurement. Create returns the registered font
 * when the name matches without regard to case and the size and style are the same. Otherwise it
 * registers a new font with the next unique ID. A font leaves the registry when its last outside
 * reference goes. Metrics come from the application's measurement renderer: they are stored after
 * a successful measurement and measured again after each failure.
 */
#include <gtest/gtest.h>

#include "TQFramework/Renderer/Font.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RenderingTestApplication.h"

namespace {

using TQ::LFont;
using TQ::RCPtr;
using TQ::StringT;
using TQTest::MeasuringFake;
using TQTest::RenderingTestApplication;

TEST(Font, CreateInternsIgnoringCaseAndKeepsTheFirstName)
{
    // The first Create fixes the stored name, so asking for "arial" later still gives "Arial".
    RCPtr<LFont> const arial = LFont::Create(StringT<>("Arial"), 12, 0);
    EXPECT_EQ(LFont::Create(StringT<>("Arial"), 12, 0).Get(), arial.Get());
    RCPtr<LFont> const lower = LFont::Create(StringT<>("arial"), 12, 0);
    EXPECT_EQ(lower.Get(), arial.Get());
    EXPECT_EQ(lower->GetName().Narrow(), "Arial");

    RCPtr<LFont> const larger = LFont::Create(StringT<>("Arial"), 12.5f, 0);
    RCPtr<LFont> const bold = LFont::Create(StringT<>("Arial"), 12, 1);
    EXPECT_NE(larger.Get(), arial.Get());
    EXPECT_NE(bold.Get(), arial.Get());
    // New fonts take consecutive IDs, so larger and bold, made in that order, get arial's ID plus
    // 1 and plus 2.
    EXPECT_EQ(LFont::GetUniqueID(larger), LFont::GetUniqueID(arial) + 1);
    EXPECT_EQ(LFont::GetUniqueID(bold), LFont::GetUniqueID(arial) + 2);
    // FindFontInUse also ignores case and returns the index in GetFontsInUse. Size 13 matches
    // nothing and gives -1.
    EXPECT_EQ(LFont::FindFontInUse(StringT<>("ARIAL"), 12.5f, 0),
              static_cast<long>(LFont::GetFontsInUse().GetIndexOf(larger)));
    EXPECT_EQ(LFont::FindFontInUse(StringT<>("Arial"), 13, 0), -1);
}

TEST(Font, ComparesNamesExactlyAndSizesAndStyles)
{
    RCPtr<LFont> const arial = LFont::Create(StringT<>("Arial"), 12, 0);
    RCPtr<LFont> const verdana = LFont::Create(StringT<>("Verdana"), 12, 0);
    RCPtr<LFont> const italic = LFont::Create(StringT<>("Arial"), 12, 2);
    // Equality covers size and style as well, so style 2 makes an otherwise identical font
    // unequal.
    EXPECT_TRUE(*arial == *arial);
    EXPECT_TRUE(*arial != *verdana);
    EXPECT_TRUE(*arial != *italic);
}

TEST(Font, LeavesTheRegistryWithItsLastOutsideReference)
{
    int id = 0;
    {
        RCPtr<LFont> const font = LFont::Create(StringT<>("Gone"), 9, 0);
        id = LFont::GetUniqueID(font);
        EXPECT_EQ(LFont::GetFontFromUniqueID(id).Get(), font.Get());
        RCPtr<LFont> const second = font;  // a second outside reference keeps it registered
    }
    // With both references gone, neither ID lookup nor search finds the font. Creating it again
    // gives a larger ID rather than the old one.
    EXPECT_TRUE(!LFont::GetFontFromUniqueID(id));
    EXPECT_EQ(LFont::FindFontInUse(StringT<>("Gone"), 9, 0), -1);
    RCPtr<LFont> const again = LFont::Create(StringT<>("Gone"), 9, 0);
    EXPECT_GT(LFont::GetUniqueID(again), id);
    EXPECT_EQ(LFont::GetUniqueID(nullptr), 0);
}

TEST(Font, IsMeasuredOnceThroughTheApplication)
{
    RCPtr<MeasuringFake> const fake(new MeasuringFake);
    // Line height 17, ascent -13 and descent 4, as the expectations below read them.
    fake->SetFontHeight(17, -13, 4);
    RCPtr<RenderingTestApplication> const app(new RenderingTestApplication(fake));
    RCPtr<LFont> const font = LFont::Create(StringT<>("Measured"), 10, 0);
    EXPECT_EQ(font->GetAscent(), -13);
    EXPECT_EQ(font->GetLineHeight(), 17);
    EXPECT_EQ(font->GetDescent(), 4);
    // Three getters cause a single measurement, because the result is stored.
    EXPECT_EQ(fake->fontHeightCalls, 1u);
}

TEST(Font, FailedMeasurementStoresNothingAndIsTriedAgain)
{
    RCPtr<MeasuringFake> const fake(new MeasuringFake);
    fake->SetFontHeightFails(true);
    RCPtr<RenderingTestApplication> const app(new RenderingTestApplication(fake));
    RCPtr<LFont> const font = LFont::Create(StringT<>("Unmeasured"), 10, 0);
    // A failed measurement leaves -1 and stores nothing, so every call measures again. Once the
    // fake succeeds, its default line height of 15 is kept.
    EXPECT_EQ(font->GetLineHeight(), -1);
    EXPECT_EQ(font->GetLineHeight(), -1);
    EXPECT_EQ(fake->fontHeightCalls, 2u);

    fake->SetFontHeightFails(false);
    EXPECT_EQ(font->GetLineHeight(), 15);
    EXPECT_EQ(fake->fontHeightCalls, 3u);
}

TEST(Font, WithoutMeasurementRendererNothingIsMeasured)
{
    RCPtr<LFont> const font = LFont::Create(StringT<>("NoApp"), 10, 0);
    // With no application there is nothing to measure through. An application without a renderer
    // changes nothing, and the ascent stays 0.
    EXPECT_EQ(font->GetLineHeight(), -1);
    RCPtr<RenderingTestApplication> const app(new RenderingTestApplication);
    EXPECT_EQ(font->GetLineHeight(), -1);
    EXPECT_EQ(font->GetAscent(), 0);
}

}  // namespace
