/*
 * Checks that a linear-gradient colorizer made with a name, two colours and start and end points
 * gives each of them back unchanged through its getters.
 */
#include <gtest/gtest.h>

#include "TQFramework/ControlBase/Colorizer.h"

namespace TQ {
namespace {

TEST(LColorizer, KeepsItsNameColoursAndGradientPoints)
{
    // The colours differ in every byte and the four coordinates are all different, so swapped
    // arguments would show.
    RCPtr<LColorizer> const colorizer =
        LColorizer::Create(StringT<>("fade"), LColorizer::kLinearGradient, ColorF(0xFF303030u), ColorF(0x80FFFFFFu),
                           0.0f, 0.25f, 1.0f, 0.75f);
    EXPECT_EQ(colorizer->GetName(), StringT<>("fade"));
    EXPECT_EQ(colorizer->GetColorType(), LColorizer::kLinearGradient);
    EXPECT_EQ(colorizer->GetColor().GetARGB(), 0xFF303030u);
    EXPECT_EQ(colorizer->GetGradientEndColor().GetARGB(), 0x80FFFFFFu);
    EXPECT_EQ(colorizer->GetGradientStartX(), 0.0f);
    EXPECT_EQ(colorizer->GetGradientStartY(), 0.25f);
    EXPECT_EQ(colorizer->GetGradientEndX(), 1.0f);
    EXPECT_EQ(colorizer->GetGradientEndY(), 0.75f);
}

}  // namespace
}  // namespace TQ
