// The environment of the control-library tests: an application whose factory creates the
// library's classes, with the framework's English texts, a measuring renderer with a fixed
// text advance (10 px per character) and clocks that move only when the test advances them.
// Skins and string tables are small documents read by the factory's readers.
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "tests/TQFramework/ControlBase/StringTableDocuments.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RenderingTestApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestControl.h"

namespace TQTest {

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a skin whose controls are `subControls` ("SubControl" elements), with the look
    // lists "one" (1 look), "three" (3) and "fourteen" (14), each look a grey fill with a text
    // box over the whole control; and the application's string tables.
    void LoadSkin(std::string const& subControls, std::vector<TQ::Testing::TestString> const& strings = {},
                  std::string const& tableID = std::string());
    // Several string tables: each (table id, strings).
    void LoadStrings(std::vector<std::pair<std::string, std::vector<TQ::Testing::TestString>>> const& tables);

    // The top-level skin control of that name, created as the root control of a window 640 by
    // 480 (a later one replaces it there).
    TQ::RCPtr<TQ::LControl> CreateTop(char const* name);

    template <class T>
    static TQ::RCPtr<T> As(TQ::RCPtr<TQ::LControl> const& control)
    {
        return TQ::RCPtr<T>::Downcast(control);
    }

    // The left button as the window reports it: the pointer is where the event happens (a
    // press moves it there first), and the button state is already what the event makes it.
    void MoveMouse(TQ::PointT<long> const& point);
    void PressLeft(TQ::PointT<long> const& point);
    void ReleaseLeft(TQ::PointT<long> const& point);

    // One idle tick of the window.
    void Tick();
    // Both application clocks move on.
    void AdvanceSeconds(double seconds);
    void AdvanceMSecs(std::uint32_t milliseconds);

    TempFolder mFolder;
    TQ::RCPtr<MeasuringFake> mMeasurer = TQ::RCPtr<MeasuringFake>(new MeasuringFake(10.0f));
    TQ::RCPtr<TQ::LControlFactory> mFactory;
    TQ::RCPtr<RenderingTestApplication> mApp;
    std::unique_ptr<FakeWindowServices> mWindow;
    std::vector<TQ::RCPtr<TQ::LControl>> mTops;
};

}  // namespace TQTest
