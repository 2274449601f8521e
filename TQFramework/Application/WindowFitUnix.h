// The rules by which the Linux shell sizes and places a new window: whether the skin lets the
// user resize it, and how its bounds are kept on the desktop's work area.
#pragma once

#include <functional>

#include "TQFramework/ControlBase/LayoutDescriptor.h"
#include "TQFramework/Utilities/Computation/LTRBRect.h"
#include "TQFramework/Utilities/Computation/RectT.h"

namespace TQ::WindowFit {

// A window is resizable unless its control's size is fixed (minimum and maximum alike on both
// axes) with a minimum that is not zero, or all four minimum and maximum rules name another
// control.
bool IsResizable(LLayoutDescriptor const& layout);

// Adjusts the size a window's frame may take (the root window's rules); may change `bounds`.
using SizeValidator = std::function<void(LTRB_Rect& bounds)>;

// The main window's bounds on the desktop area: cut to the area's size, validated, then moved
// in from the left and top and back from the right and bottom edges.
LTRB_Rect FitToDesktop(LTRB_Rect bounds, RectT<long> const& desktop, SizeValidator const& validate);

// A further window's bounds moved, never resized, so that its left and top edges lie on the
// area and, where it fits, its right and bottom edges too.
LTRB_Rect MoveOntoDesktop(LTRB_Rect bounds, RectT<long> const& desktop);

}  // namespace TQ::WindowFit
