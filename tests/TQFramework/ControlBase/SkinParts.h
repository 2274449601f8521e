// Small builders of skin parts for the skin model's tests.
#pragma once

#include <cstdint>

#include "TQFramework/ControlBase/Colorizer.h"
#include "TQFramework/ControlBase/DockedPart.h"
#include "TQFramework/ControlBase/VisualPartDescriptor.h"

namespace TQTest {

// Passes the one ARGB value as both colours of a kSolidFill colorizer named "solid", and fixes the
// four trailing floats at 0, 0, 1 and 1, so every part built from it in these tests is filled with
// that single colour.
inline TQ::RCPtr<TQ::LColorizer> SolidColorizer(std::uint32_t argb)
{
    return TQ::LColorizer::Create(TQ::StringT<>("solid"), TQ::LColorizer::kSolidFill, TQ::ColorF(argb),
                                  TQ::ColorF(argb), 0.0f, 0.0f, 1.0f, 1.0f);
}

// A part filled with the colour, of the size.
inline TQ::RCPtr<TQ::LVisualPartDescriptor> ColourPart(std::uint32_t argb, TQ::SizeT<long> const& size,
                                                       TQ::LBitmap::ResizeType resizeType = TQ::LBitmap::RESIZE_STRETCH,
                                                       float alpha = 1.0f)
{
    // The bitmap descriptor is left default, so the part has no image and is drawn by its
    // colorizer alone; the visual part tests check HasBitmap false and HasColorizer true on such a
    // part.
    return TQ::LVisualPartDescriptor::Create(TQ::StringT<>("part"), SolidColorizer(argb), size, resizeType, alpha,
                                             TQ::LBitmap::BitmapDescriptor());
}

// Every offset defaults to zero, so Docking(flags) gives the flags with all four offsets 0.
inline TQ::LDockedPart::DockingInfo Docking(int flags, int left = 0, int top = 0, int right = 0, int bottom = 0)
{
    TQ::LDockedPart::DockingInfo docking;
    docking.dockingFlags = flags;
    docking.leftOffset = left;
    docking.topOffset = top;
    docking.rightOffset = right;
    docking.bottomOffset = bottom;
    return docking;
}

// Pairs a part descriptor with its docking info through the framework's own factory.
inline TQ::RCPtr<TQ::LDockedPart> Docked(TQ::RCPtr<TQ::LVisualPartDescriptor> const& part,
                                         TQ::LDockedPart::DockingInfo const& docking)
{
    return TQ::LDockedPart::Create(part, docking);
}

}  // namespace TQTest
