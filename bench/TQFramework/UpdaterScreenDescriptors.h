// The updater's screen as the benchmarks build it: controls of one test class, each with a look
// of a filled client part inside a one-pixel frame, placed as the screen places them.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "TQFramework/ControlBase/ControlDescriptor.h"
#include "TQFramework/ControlBase/LookDescriptor.h"
#include "TQFramework/ControlBase/SkinDescriptor.h"
#include "tests/TQFramework/ControlBase/SkinParts.h"

namespace TQBench {

// The class the descriptors name; the benchmark registers its control for it.
inline char const* const kScreenControlClass = "Bench.Control";

// A control at (x, y) of its parent's client area, of that size, filled with the colour.
inline TQ::RCPtr<TQ::LControlDescriptor> ScreenControl(
    char const* name, double x, double y, double width, double height, std::uint32_t argb,
    std::initializer_list<TQ::RCPtr<TQ::LControlDescriptor>> children = {})
{
    TQ::RCPtr<TQ::LControlDescriptor> const descriptor =
        TQ::LControlDescriptor::Create(kScreenControlClass, name, TQ::RCPtr<TQ::LControlDescriptor>());
    descriptor->SetLayout(TQ::LLayoutDescriptor::Create());
    TQ::LLayoutDescriptor& layout = *descriptor->GetLayoutDescriptor();
    layout.position[0].absolute = x;
    layout.position[1].absolute = y;
    layout.size[0].absolute = width;
    layout.size[1].absolute = height;
    for (TQ::RCPtr<TQ::LControlDescriptor> const& child : children)
        descriptor->AddChild(child);

    TQ::RCPtr<TQ::LLookDescriptor> const look = TQ::LLookDescriptor::Create("look");
    look->SetClientPart(
        TQTest::Docked(TQTest::ColourPart(argb, TQ::SizeT<long>(1, 1)), TQTest::Docking(0, 1, 1, -1, -1)));
    look->AddNonClientPart(
        TQTest::Docked(TQTest::ColourPart(0xFF202020, TQ::SizeT<long>(1, 1)), TQTest::Docking(0xF)));
    TQ::RCPtr<TQ::LSkinDescriptor> const skin = TQ::LSkinDescriptor::Create("skin");
    skin->lookList = TQ::LSkinDescriptor::LookList::Create(0, 0);
    skin->lookList->AppendItem(look);
    descriptor->SetSkin(skin);
    return descriptor;
}

// The updater's screen: a menu bar, the device picture with its captions, the status texts,
// the progress bar and the three buttons, in a 432 x 295 window; 14 controls.
inline TQ::RCPtr<TQ::LControlDescriptor> UpdaterScreen()
{
    return ScreenControl(
        "mainControl", 0, 0, 432, 295, 0xFFE0E0E0,
        {ScreenControl("mainMenu", 0, 0, 432, 24, 0xFFF0F0F0),
         ScreenControl("labelDevicePicture", 44, 25, 345, 154, 0xFF909090,
                       {ScreenControl("labelDevicePictureText", 33, 59, 279, 21, 0xFF808080)}),
         ScreenControl("labelDeviceName", 49, 131, 200, 16, 0xFFE0E0E0),
         ScreenControl("labelDeviceFirmwareVersion", 49, 147, 345, 16, 0xFFE0E0E0),
         ScreenControl("labelFileFirmwareVersion", 49, 163, 345, 16, 0xFFE0E0E0),
         ScreenControl("labelDeviceReady", 16, 190, 360, 32, 0xFFE0E0E0),
         ScreenControl("labelUpdateNotNeeded", 36, 209, 360, 32, 0xFFE0E0E0),
         ScreenControl("progressBar", 16, 230, 400, 14, 0xFFFFFFFF,
                       {ScreenControl("bar", 1, 1, 180, 12, 0xFF3070F0)}),
         ScreenControl("buttonUpdate", 16, 255, 120, 28, 0xFFD0D0D0),
         ScreenControl("buttonSelectFile", 156, 255, 120, 28, 0xFFD0D0D0),
         ScreenControl("buttonQuit", 296, 255, 120, 28, 0xFFD0D0D0)});
}

}  // namespace TQBench
