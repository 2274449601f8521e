// In a program of its own: the id counter is process-wide.
#include <gtest/gtest.h>

#include "TQFramework/Renderer/Font.h"

TEST(FontFirstId, TheFirstFontOfAProcessHasIdOne)
{
    TQ::RCPtr<TQ::LFont> const font = TQ::LFont::Create(TQ::StringT<>("First"), 10, 0);
    EXPECT_EQ(TQ::LFont::GetUniqueID(font), 1);
    EXPECT_EQ(TQ::LFont::GetFontFromUniqueID(1).Get(), font.Get());
}
