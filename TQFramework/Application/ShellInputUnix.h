// The Linux shell's input: GDK's key, text, button, motion and scroll events made into the
// framework's input as the active root window takes it.
//
//  - Buttons: GDK's 1, 2 and 3 are left (1), middle (2) and right (4); other buttons are
//    dropped. Clicks are counted here with GTK's double-click time and distance (the extra
//    GDK_2BUTTON_PRESS events are not used): a second quick left press is a double-click press
//    (type 2), a third is a plain press again. The held buttons are kept here too, since an X
//    release event still shows its own button held.
//  - Modifier keys (Shift, Ctrl, Alt, Super as Cmd) arrive only as modifier changes: virtual
//    keys 0x10, 0x11, 0x12 and 0x5B, down or up, with the previous state as the repeat flag.
//  - Other keys go by their place on the keyboard (the X11 key code) to the Mac code of that
//    place and through the Mac key table; a key without a framework key gives no key. A press
//    of a key already down is a repeat.
//  - Text committed by the input method: one key per UTF-16 unit, none while Super is held.
//
// Points are screen coordinates; the target makes them its window's. A null target (no
// active root window) gets nothing, but the state above is still followed.
// User-interface thread only.
#pragma once

#include <bitset>
#include <cstdint>

#include "TQFramework/System/InputTypes.h"
#include "TQFramework/System/KeyCode.h"
#include "TQFramework/Utilities/Computation/PointT.h"

namespace TQ {

// The entry points of a root window, as the shell reaches them.
class IShellInputTarget {
public:
    virtual void OnShellKey(KeyCode const& key) = 0;
    virtual void OnShellMouseButton(MouseType type, MouseButton button, KeyboardModifiers modifiers,
                                    PointT<long> const& screenPoint) = 0;
    virtual void OnShellMouseMove(PointT<long> const& screenPoint, KeyboardModifiers modifiers) = 0;
    virtual void OnShellMouseWheel(PointT<long> const& screenPoint, KeyboardModifiers modifiers,
                                   MouseWheelDirection direction) = 0;

protected:
    ~IShellInputTarget() = default;
};

class ShellInputUnix {
public:
    // How near in time and place two presses must be to count as one double-click.
    struct ClickSettings {
        std::uint32_t timeMilliseconds;
        long distance;
    };
    // GTK's settings of the default screen (gtk-double-click-time, gtk-double-click-distance).
    static ClickSettings GtkClickSettings();

    explicit ShellInputUnix(ClickSettings settings) : mSettings(settings) {}

    // GDK's modifier state (GdkModifierType bits) as framework modifiers.
    static KeyboardModifiers ModifiersOf(unsigned int gdkState);

    // `time` is the event's time stamp in milliseconds (it may wrap).
    void ButtonPress(IShellInputTarget* target, unsigned int gdkButton, std::uint32_t time,
                     PointT<long> const& screenPoint, unsigned int gdkState);
    void ButtonRelease(IShellInputTarget* target, unsigned int gdkButton, PointT<long> const& screenPoint,
                       unsigned int gdkState);
    void Motion(IShellInputTarget* target, PointT<long> const& screenPoint, unsigned int gdkState);
    // `direction` is a GdkScrollDirection; smooth scrolling gives the direction of its delta.
    void Scroll(IShellInputTarget* target, int gdkDirection, double deltaY, PointT<long> const& screenPoint,
                unsigned int gdkState);

    // A key by its X11 key code and its key symbol (which tells the modifier keys).
    void KeyPress(IShellInputTarget* target, unsigned int x11KeyCode, unsigned int keyval, unsigned int gdkState);
    void KeyRelease(IShellInputTarget* target, unsigned int x11KeyCode, unsigned int keyval, unsigned int gdkState);
    // UTF-8 text the input method committed for the last key pressed.
    void Text(IShellInputTarget* target, char const* utf8);

    MouseButton GetHeldButtons() const { return mHeldButtons; }
    PointT<long> GetLastMousePosition() const { return mLastMousePosition; }
    KeyboardModifiers GetLastModifiers() const { return mLastModifiers; }

private:
    // The modifier bit a key symbol changes; 0 for other keys.
    static KeyboardModifiers ModifierOfKey(unsigned int keyval);
    void ChangeModifiers(IShellInputTarget* target, KeyboardModifiers modifiers);
    void Key(IShellInputTarget* target, unsigned int x11KeyCode, bool down, unsigned int gdkState);

    ClickSettings mSettings;
    MouseButton mHeldButtons = MouseButtons::None;
    PointT<long> mLastMousePosition;
    KeyboardModifiers mLastModifiers = 0;
    // The modifiers of the last key pressed, which its committed text carries.
    KeyboardModifiers mKeyModifiers = 0;
    std::bitset<256> mKeysDown;

    struct LastPress {
        MouseButton button = MouseButtons::None;
        std::uint32_t time = 0;
        PointT<long> point;
        int count = 0;
    } mLastPress;
};

}  // namespace TQ
