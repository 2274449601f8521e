// The keyboard half of a root window's input routing: keys go to the focused control, the
// window's activation restores the focus and its deactivation removes it, a Tab key that leaves
// the root control wraps inside the window or moves to the next window, and the focus changes
// of the controls are recorded here.
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/RootWindow.h"

namespace TQ {

TQResult LRootWindow::OnKey(RCPtr<LKeyParam> const& key)
{
    ForgetControlsOutsideTree();
    if (!!mToolTipControl)
        RCPtr<LControl>(mToolTipControl)->ShowTooltip(false);
    RCPtr<LControl> const focused = mFocusedControl;
    if (!focused)
        return 1;
    return focused->OnKey(key);
}

TQResult LRootWindow::OnSetFocus()
{
    RCPtr<LControl> const previous = mPreviouslyFocusedControl;
    if (!mFocusedControl && !!previous && previous->GetRootWindow().Get() == this)
        return previous->SetFocus(true);
    RCPtr<LControl> const root = mRootControl;
    return !!root ? root->SetFocus(true) : 1;
}

TQResult LRootWindow::OnKillFocus()
{
    // Mouse events stop while the window is inactive: a capture kept now would never see its
    // release and would swallow the next click.
    OnCaptureLost();
    UpdateMouseInControl(RCPtr<LControl>());
    RCPtr<LControl> const root = mRootControl;
    if (!root)
        return 1;
    // The focus is settled first, so that the control that had it is remembered for the
    // window's next activation.
    root->SetFocus(true);
    return root->RemoveFocus();
}

void LRootWindow::OnControlFocused(RCPtr<LControl> const& control)
{
    mFocusedControl = control;
}

void LRootWindow::OnControlUnfocused(RCPtr<LControl> const&)
{
    mPreviouslyFocusedControl = mFocusedControl;
    mFocusedControl.SetNull();
}

bool LRootWindow::CanChangeFocus()
{
    RCPtr<LControl> const focused = mFocusedControl;
    return !focused || focused->CheckCanLoseFocus() != 0;
}

bool LRootWindow::OnChildTabKey(RCPtr<LKeyParam> const& key)
{
    if (!key || !IsActive())
        return false;
    if (mOSServices->OS_IsModal())
        return true;
    bool const shift = key->GetKey().HasShiftModifier();
    LFrameworkApp* const app = GetTheApp();
    unsigned long const windowCount = app ? app->GetRootWindowCount() : 0;
    if (windowCount < 2) {
        RCPtr<LControl> const root = mRootControl;
        if (!root)
            return false;
        root->RemoveFocus();
        root->SetFocus(!shift);
        return true;
    }
    long const count = static_cast<long>(windowCount);
    long const index = app->GetRootWindowIndex(ConstRCPtr<LRootWindow>(this)) + (shift ? -1 : 1);
    long const next = index < 0 ? count - 1 : (index >= count ? 0 : index);
    RCPtr<LRootWindow> const window = app->GetRootWindow(static_cast<unsigned long>(next));
    window->Activate();
    return true;
}

KeyboardModifiers LRootWindow::GetKeyboardModifiers() const
{
    // The virtual keys of the modifier keys, and the bits they give.
    struct ModifierKey {
        VirtualKey key;
        KeyboardModifiers bit;
    };
    static constexpr ModifierKey kModifierKeys[] = {{17, Modifier::Ctrl}, {16, Modifier::Shift}, {18, Modifier::Alt}};
    LFrameworkApp* const app = GetTheApp();
    if (!app)
        return 0;
    KeyboardModifiers modifiers = 0;
    for (ModifierKey const& modifier : kModifierKeys) {
        // Some platforms return without writing the outputs.
        bool down = false;
        bool toggled = false;
        if (Result::Succeeded(app->GetKeyState(modifier.key, down, toggled)) && down)
            modifiers |= modifier.bit;
    }
    return modifiers;
}

}  // namespace TQ
