/*
 * Turns GDK's raw input events into framework key, button, move and wheel calls on a target, and
 * keeps the state that GDK does not give reliably: held buttons, the click count, the keys down
 * and the last modifiers. One object serves all windows, and the state is updated even when the
 * target is null. Modifier keys never reach Key: they pass through ChangeModifiers, which reports
 * one virtual key for each modifier bit that changed. A key press records its modifiers so that
 * the text the input method commits for it afterwards carries them.
 */
#include "TQFramework/Application/ShellInputUnix.h"

#include <cstdlib>
#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include "TQFramework/System/KeyTranslationUnix.h"
#include "TQFramework/System/KeyUtils.h"

namespace TQ {

namespace {

// The virtual keys of the modifier changes, in the order they are compared.
struct ModifierKey {
    KeyboardModifiers bit;
    VirtualKey key;
};
// Ctrl 0x11, Shift 0x10, Alt 0x12, Cmd 0x5B; when one event changes several bits, their keys are
// sent in this order.
constexpr ModifierKey kModifierKeys[] = {
    {Modifier::Ctrl, 0x11}, {Modifier::Shift, 0x10}, {Modifier::Alt, 0x12}, {Modifier::Cmd, 0x5B}};

constexpr KeyboardModifiers kTrackedModifiers = Modifier::Ctrl | Modifier::Shift | Modifier::Alt | Modifier::Cmd;

MouseButton ButtonOf(unsigned int gdkButton)
{
    switch (gdkButton) {
    case GDK_BUTTON_PRIMARY: return MouseButtons::Left;
    case GDK_BUTTON_MIDDLE: return MouseButtons::Middle;
    case GDK_BUTTON_SECONDARY: return MouseButtons::Right;
    default: return MouseButtons::None;
    }
}

}  // namespace

ShellInputUnix::ClickSettings ShellInputUnix::GtkClickSettings()
{
    // These defaults stand when there is no default GtkSettings; otherwise the properties read
    // overwrite them.
    gint time = 400;
    gint distance = 5;
    if (GtkSettings* const settings = gtk_settings_get_default())
        g_object_get(settings, "gtk-double-click-time", &time, "gtk-double-click-distance", &distance, nullptr);
    return ClickSettings{static_cast<std::uint32_t>(time), distance};
}

KeyboardModifiers ShellInputUnix::ModifiersOf(unsigned int gdkState)
{
    KeyboardModifiers modifiers = 0;
    if (gdkState & GDK_CONTROL_MASK)
        modifiers |= Modifier::Ctrl;
    if (gdkState & GDK_SHIFT_MASK)
        modifiers |= Modifier::Shift;
    if (gdkState & GDK_MOD1_MASK)
        modifiers |= Modifier::Alt;
    // Either the Super or the Mod4 bit counts as Cmd.
    if (gdkState & (GDK_SUPER_MASK | GDK_MOD4_MASK))
        modifiers |= Modifier::Cmd;
    return modifiers;
}

KeyboardModifiers ShellInputUnix::ModifierOfKey(unsigned int keyval)
{
    switch (keyval) {
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R: return Modifier::Ctrl;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R: return Modifier::Shift;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
    case GDK_KEY_Meta_L:
    // Meta keys count as Alt, the same as the Alt keys.
    case GDK_KEY_Meta_R: return Modifier::Alt;
    case GDK_KEY_Super_L:
    case GDK_KEY_Super_R: return Modifier::Cmd;
    default: return 0;
    }
}

void ShellInputUnix::ButtonPress(IShellInputTarget* target, unsigned int gdkButton, std::uint32_t time,
                                 PointT<long> const& screenPoint, unsigned int gdkState)
{
    mLastMousePosition = screenPoint;
    MouseButton const button = ButtonOf(gdkButton);
    // Other buttons still update the mouse position but leave the click count and held buttons
    // untouched.
    if (button == MouseButtons::None)
        return;
    // Unsigned subtraction survives the time stamp's wrap: with the last press at 0xFFFFFF00 and
    // this one at 0x40, the difference is 0x140, which is 320 ms. The first press is never quick,
    // because mLastPress.button starts as None.
    bool const quick = button == mLastPress.button && time - mLastPress.time <= mSettings.timeMilliseconds &&
                       std::labs(screenPoint.x - mLastPress.point.x) <= mSettings.distance &&
                       std::labs(screenPoint.y - mLastPress.point.y) <= mSettings.distance;
    mLastPress = LastPress{button, time, screenPoint, quick ? mLastPress.count + 1 : 1};
    mHeldButtons |= button;
    MouseType const type =
        button == MouseButtons::Left && mLastPress.count == 2 ? MouseTypeDoubleClickPress : MouseTypePress;
    if (target)
        target->OnShellMouseButton(type, button, ModifiersOf(gdkState), screenPoint);
}

void ShellInputUnix::ButtonRelease(IShellInputTarget* target, unsigned int gdkButton, PointT<long> const& screenPoint,
                                   unsigned int gdkState)
{
    mLastMousePosition = screenPoint;
    MouseButton const button = ButtonOf(gdkButton);
    if (button == MouseButtons::None)
        return;
    mHeldButtons &= ~button;
    if (target)
        target->OnShellMouseButton(MouseTypeRelease, button, ModifiersOf(gdkState), screenPoint);
}

void ShellInputUnix::Motion(IShellInputTarget* target, PointT<long> const& screenPoint, unsigned int gdkState)
{
    mLastMousePosition = screenPoint;
    if (target)
        target->OnShellMouseMove(screenPoint, ModifiersOf(gdkState));
}

void ShellInputUnix::Scroll(IShellInputTarget* target, int gdkDirection, double deltaY, PointT<long> const& screenPoint,
                            unsigned int gdkState)
{
    mLastMousePosition = screenPoint;
    MouseWheelDirection direction = WheelDown;
    switch (gdkDirection) {
    case GDK_SCROLL_UP: direction = WheelUp; break;
    case GDK_SCROLL_DOWN: direction = WheelDown; break;
    case GDK_SCROLL_LEFT: direction = WheelLeft; break;
    case GDK_SCROLL_RIGHT: direction = WheelRight; break;
    // Smooth scrolling takes its direction from the sign of deltaY; a delta of 0 reads as down.
    default: direction = deltaY < 0 ? WheelUp : WheelDown; break;
    }
    if (target)
        target->OnShellMouseWheel(screenPoint, ModifiersOf(gdkState), direction);
}

void ShellInputUnix::KeyPress(IShellInputTarget* target, unsigned int x11KeyCode, unsigned int keyval,
                              unsigned int gdkState)
{
    KeyboardModifiers const held = ModifiersOf(gdkState);
    // The event's state is the state before the press, so the pressed modifier's own bit is added
    // here.
    if (KeyboardModifiers const bit = ModifierOfKey(keyval)) {
        ChangeModifiers(target, held | bit);
        return;
    }
    // Recorded only for non-modifier keys, so the committed text of this key carries its
    // modifiers.
    mKeyModifiers = held;
    Key(target, x11KeyCode, true, gdkState);
}

void ShellInputUnix::KeyRelease(IShellInputTarget* target, unsigned int x11KeyCode, unsigned int keyval,
                                unsigned int gdkState)
{
    if (KeyboardModifiers const bit = ModifierOfKey(keyval)) {
        // On release the state still shows the released modifier, so its bit is removed.
        ChangeModifiers(target, ModifiersOf(gdkState) & ~bit);
        return;
    }
    Key(target, x11KeyCode, false, gdkState);
}

void ShellInputUnix::Key(IShellInputTarget* target, unsigned int x11KeyCode, bool down, unsigned int gdkState)
{
    // Only the low 8 bits pick a slot, so two codes that differ by a multiple of 256 share one
    // down flag.
    std::size_t const slot = x11KeyCode & 0xFF;
    bool const repeat = down && mKeysDown.test(slot);
    mKeysDown.set(slot, down);
    int const macCode = KeyTranslation::MacKeyCodeOfX11Key(x11KeyCode);
    // A key without a Mac code still updates its down flag above, so its repeat state stays right.
    if (macCode < 0 || !target)
        return;
    VirtualKey const key = CKeyUtils::TranslateMacToTQVKey(static_cast<unsigned long>(macCode));
    // Keys that the Mac table maps to 0 are dropped.
    if (key != 0)
        target->OnShellKey(KeyCode(key, down, repeat, ModifiersOf(gdkState)));
}

void ShellInputUnix::ChangeModifiers(IShellInputTarget* target, KeyboardModifiers modifiers)
{
    // Example: with Ctrl held before and Ctrl plus Shift now, only 0x10 is sent, down, with repeat
    // false because Shift was not held before.
    modifiers &= kTrackedModifiers;
    KeyboardModifiers const previous = mLastModifiers;
    // Updated before the null-target return, so GetLastModifiers follows the keyboard even while
    // no window is active.
    mLastModifiers = modifiers;
    if (!target)
        return;
    for (ModifierKey const& modifier : kModifierKeys) {
        bool const now = (modifiers & modifier.bit) != 0;
        bool const before = (previous & modifier.bit) != 0;
        if (now != before)
            target->OnShellKey(KeyCode(modifier.key, now, before, modifiers));
    }
}

void ShellInputUnix::Text(IShellInputTarget* target, char const* utf8)
{
    // Text is dropped while the last key was pressed with Super held, so that Cmd shortcuts give
    // no characters.
    if (!target || !utf8 || (mKeyModifiers & Modifier::Cmd))
        return;
    glong units = 0;
    // A character outside the Basic Multilingual Plane becomes two units, a surrogate pair, and so
    // two keys. Invalid UTF-8 gives a null result, so no keys are sent.
    gunichar2* const text = g_utf8_to_utf16(utf8, -1, nullptr, &units, nullptr);
    for (glong i = 0; text && i < units; ++i)
        target->OnShellKey(KeyCode(static_cast<unsigned short>(text[i]), mKeyModifiers));
    g_free(text);
}

}  // namespace TQ
