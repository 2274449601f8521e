// The pixel tests' screen: the "screen" control of a skin document made the root control of a
// window that paints through the build's real renderer (PixelPainter).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/PixelPainter.h"

namespace TQTest {

class PixelScreenFixture : public ControlsFixture {
protected:
    // Skips the test where the renderer cannot draw offscreen and fails it where the screen
    // cannot be made: a derived SetUp returns then (IsSkipped, HasFatalFailure).
    void OpenScreen(long width, long height, std::string const& skinDocument)
    {
        mPainter = std::make_unique<PixelPainter>(width, height);
        if (!mPainter->Available())
            GTEST_SKIP() << "the renderer cannot draw offscreen on this machine";
        TestControl::Register(*mFactory, {"Test.Screen"});
        std::vector<std::uint8_t> const bytes(skinDocument.begin(), skinDocument.end());
        ASSERT_EQ(mFactory->LoadSkins(mFolder.Write("Skins.xml", bytes)), TQ::Result::OK);
        mScreen = mFactory->CreateControl("screen", mPainter->GetRootWindow());
        ASSERT_TRUE(!!mScreen);
        mPainter->GetRootWindow()->SetRootControl(mScreen);
        mScreen->CalculateControlRect();
    }

    // The screen lets go of its controls before the window goes; a derived fixture drops its
    // own references to them first.
    void TearDown() override
    {
        if (!!mScreen)
            mScreen->RemoveContainedReferences();
        mScreen.SetNull();
        mPainter.reset();
        ControlsFixture::TearDown();
    }

    std::unique_ptr<PixelPainter> mPainter;
    TQ::RCPtr<TQ::LControl> mScreen;
};

}  // namespace TQTest
