// The arithmetic of the Windows shell's windows: the style a skin layout gives a window, the
// outer rectangle that puts a client area at a given place, and how windows are kept on the
// screen. Pure functions of their inputs, so that each rule can be checked on its own.
#pragma once

#include <windows.h>

#include "TQFramework/ControlBase/LayoutDescriptor.h"
#include "TQFramework/Utilities/Computation/RectT.h"

namespace TQ {

// Fixed size when the minimum is not zero and equals the maximum in both dimensions (reference
// kind, absolute and relative parts; the reference names do not count), or when all four
// minimum and maximum specs refer to other controls.
bool IsFixedSizeLayout(LLayoutDescriptor const& layout);

// The main window: caption, system menu and minimise box (0xCA0000); a resizable layout adds
// the sizing border (0xCE0000), and the maximise box (0xCF0000) when neither maximum has an
// absolute part or refers to another control.
DWORD MainWindowStyle(LLayoutDescriptor const& layout);

// A further window: a pop-up with caption (0x80C00000), the system menu when it has any of the
// three boxes, and the boxes and sizing border asked for.
DWORD FurtherWindowStyle(bool closeBox, bool minimizeBox, bool maximizeBox, bool resizable);

// The outer rectangle that puts the client area at `client` (x, y, width, height; screen
// coordinates) while the borders keep their sizes: `window` is the current outer rectangle,
// `clientOrigin` the current client area's top-left corner on the screen (for a child window,
// both relative to the parent's window rectangle) and `clientSize` its size.
RECT WindowRectForClient(RectT<long> const& client, RECT const& window, POINT clientOrigin, SIZE clientSize);

// A restored main-window rectangle cut to the screen's size where it is larger (`desk` is the
// screen from (0, 0)).
RECT CutToScreen(RECT rect, RECT const& desk);
// The rectangle moved, keeping its size, so that it starts at or after (0, 0) and, where it
// fits, ends within the screen.
RECT KeepOnScreen(RECT rect, RECT const& desk);

// A further window's outer rectangle moved into the work area (x, y, width, height): right to
// its left edge, down to its top, then left and up by what passes the width and height values
// themselves (not x + width, y + height). The size never changes.
RECT MoveIntoWorkArea(RECT rect, RectT<long> const& workArea);

// Whether a window rectangle lies inside the work area by the same measure.
bool IsInsideWorkArea(RECT const& rect, RectT<long> const& workArea);

}  // namespace TQ
