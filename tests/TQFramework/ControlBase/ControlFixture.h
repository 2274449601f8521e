// The environment of the control-base tests: an application whose factory creates test
// controls, a measuring renderer with a fixed advance, an application font, and descriptors
// built in memory.
#pragma once

#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "tests/TQFramework/ControlBase/SkinParts.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RenderingTestApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/TestControl.h"

namespace TQ {
template <class T>
void PrintTo(RectT<T> const& rect, std::ostream* out)
{
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}
template <class T>
void PrintTo(PointT<T> const& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}
template <class T>
void PrintTo(SizeT<T> const& size, std::ostream* out)
{
    *out << size.width << " by " << size.height;
}
}  // namespace TQ

namespace TQTest {

inline char const* const kTestClass = "Test.Control";

class ControlFixture : public ::testing::Test {
public:
    ControlFixture()
    {
        mFactory = TQ::LControlFactory::Create("TestApp");
        TestControl::Register(*mFactory, {kTestClass});
    }

protected:
    void SetUp() override
    {
        TestControl::SharedLog().clear();
        TestApplication::Setup setup;
        setup.controlFactory = mFactory;
        mApp = TQ::RCPtr<RenderingTestApplication>(new RenderingTestApplication(mMeasurer, setup));
        mApp->SetApplicationFont(TQ::LFont::Create("DejaVu Sans", 10.0f, 0));
    }

public:
    // A descriptor of the test class with a default layout (at 0, 0 of the client area, 16 by 40).
    static TQ::RCPtr<TQ::LControlDescriptor> Descriptor(
        char const* name, std::initializer_list<TQ::RCPtr<TQ::LControlDescriptor>> children = {})
    {
        TQ::RCPtr<TQ::LControlDescriptor> const descriptor =
            TQ::LControlDescriptor::Create(kTestClass, name, TQ::RCPtr<TQ::LControlDescriptor>());
        descriptor->SetLayout(TQ::LLayoutDescriptor::Create());
        for (TQ::RCPtr<TQ::LControlDescriptor> const& child : children)
            descriptor->AddChild(child);
        return descriptor;
    }

    // A look whose client part is inset from the edges (right and bottom counted inwards), with
    // a text box over the whole look.
    static TQ::RCPtr<TQ::LLookDescriptor> FramedLook(int left, int top, int right, int bottom)
    {
        TQ::RCPtr<TQ::LLookDescriptor> const look = TQ::LLookDescriptor::Create("framed");
        look->SetClientPart(
            Docked(ColourPart(0xFF808080, TQ::SizeT<long>(1, 1)), Docking(0xF, left, top, -right, -bottom)));
        look->SetTextAttributes(0, 0, 1, 0, 0, 0, 0, 1, 0, 0, ColourPart(0xFF000000, TQ::SizeT<long>(1, 1)));
        return look;
    }

    // Gives the descriptor a skin with these looks (null slots allowed) and font attributes.
    static TQ::RCPtr<TQ::LControlDescriptor> WithLooks(TQ::RCPtr<TQ::LControlDescriptor> const& descriptor,
                                                       std::vector<TQ::RCPtr<TQ::LLookDescriptor>> const& looks)
    {
        TQ::RCPtr<TQ::LSkinDescriptor> const skin = TQ::LSkinDescriptor::Create("skin");
        skin->lookList = TQ::LSkinDescriptor::LookList::Create(0, 0);
        for (TQ::RCPtr<TQ::LLookDescriptor> const& look : looks)
            skin->lookList->AppendItem(look);
        descriptor->SetSkin(skin);
        return descriptor;
    }

    static TQ::RCPtr<TQ::LControlDescriptor> WithParams(TQ::RCPtr<TQ::LControlDescriptor> const& descriptor,
                                                        TQ::LStringTable::StringMap const& params)
    {
        descriptor->SetCreateParams(TQ::LStringTable::Create(params));
        return descriptor;
    }

protected:
    TQ::RCPtr<TQ::LControl> Create(TQ::RCPtr<TQ::LControlDescriptor> const& descriptor,
                                   TQ::RCPtr<TQ::LControl> const& parent = TQ::RCPtr<TQ::LControl>())
    {
        return mFactory->CreateControl(TQ::ConstRCPtr<TQ::LControlDescriptor>(descriptor), parent);
    }

    // A top control in a window, so that it has a size.
    TQ::RCPtr<TQ::LControl> CreateInWindow(TQ::RCPtr<TQ::LControlDescriptor> const& descriptor,
                                           TQ::RCPtr<TQ::LRootWindow> const& window)
    {
        TQ::RCPtr<TQ::LControl> const top = Create(descriptor);
        top->SetRootWindow(window);
        top->CalculateControlRect();
        return top;
    }

    // A child of the test class made directly under a parent, without skin.
    static TQ::RCPtr<TQ::LControl> Bare(TQ::RCPtr<TQ::LControl> const& parent, char const* name)
    {
        return TQ::RCPtr<TQ::LControl>(new TestControl(parent, TQ::StringT<>(name)));
    }

    static std::vector<std::string> Names(TQ::RCPtr<TQ::LControl> const& control, TQ::LControl::SortType sort)
    {
        std::vector<std::string> names;
        for (unsigned long i = 0; i < control->GetChildCount(); ++i)
            names.push_back(control->GetChildAt(i, sort)->GetName().Narrow());
        return names;
    }

    TQ::RCPtr<MeasuringFake> mMeasurer = TQ::RCPtr<MeasuringFake>(new MeasuringFake(10.0f));
    TQ::RCPtr<TQ::LControlFactory> mFactory;
    TQ::RCPtr<RenderingTestApplication> mApp;
};

}  // namespace TQTest
