// A window of the Linux shell: a GtkWindow whose drawing area (a GtkDrawingArea with its own X
// window, which the renderer's GLX context draws into) is the client area; a menu bar placed in
// the window lies above it, outside the client area.
//
// Input: GDK's events of every shell window go through the one ShellInputUnix of the process
// to the client of the active window, whichever window they came from. The active window is
// the application's front-most visible window: the last one shown, brought to the top or
// clicked, as the windows stand in the shell's own order, not X input focus (a display
// without a window manager never focuses a window). A click in a window that is not active
// brings it to the top first, unless a modal window is active.
//
// Geometry is in screen coordinates: the frame is the whole window (with the window manager's
// frame where there is one), the client rectangle the drawing area.
// User-interface thread only; GTK must be open.
#pragma once

#include <exception>
#include <gtk/gtk.h>

#include "TQFramework/Application/ShellInputUnix.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class ShellWindowUnix {
public:
    // What happens to the window, told to its owner.
    class Client : public IShellInputTarget {
    public:
        // The drawing area needs painting (the system asked, or an invalidation came due).
        virtual void OnShellPaint() = 0;
        // The client area got a new size.
        virtual void OnShellResized() = 0;
        // The user asked to close the window (its close box).
        virtual void OnShellCloseRequest() = 0;
        // The window became the active one, or stopped being it.
        virtual void OnShellActivated() = 0;
        virtual void OnShellDeactivated() = 0;
        // The pointer grab the window held (a button held over it) was taken away.
        virtual void OnShellGrabBroken() = 0;

    protected:
        ~Client() = default;
    };

    struct Style {
        bool resizable = false;
        bool closeBox = true;
        bool minimizeBox = true;
        bool zoomBox = false;
    };

    // A hidden window with the client rectangle given (screen coordinates).
    ShellWindowUnix(Client& client, Style const& style, StringT<> const& title, RectT<long> const& clientRect);
    ~ShellWindowUnix();
    ShellWindowUnix(ShellWindowUnix const&) = delete;
    ShellWindowUnix& operator=(ShellWindowUnix const&) = delete;

    GtkWidget* GetToplevel() const { return mToplevel; }
    // The drawing area: the platform window the renderer draws into.
    GtkWidget* GetDrawingArea() const { return mArea; }
    // Places a menu bar above the client area (null removes it); the frame keeps its place and
    // the client area its size.
    void SetMenuBar(GtkWidget* menuBar);

    void SetTitle(StringT<> const& title);
    // The window belongs to `owner` (a dialog to the window it was opened from).
    void SetOwner(ShellWindowUnix const& owner);
    RectT<long> GetFrameRect() const;
    RectT<long> GetClientRect() const;
    // Whether the frame's top-left corner lies on one of the display's monitors.
    bool IsFrameOnScreen() const;
    // Moves and sizes the frame; the client area follows.
    void SetFrameRect(RectT<long> const& frame);
    // Moves and sizes the client area; the frame follows.
    void SetClientRect(RectT<long> const& client);

    // Showing makes the window the active one.
    void Show();
    void Hide();
    bool IsVisible() const;
    // Makes the window the active one (and raises it).
    void BringToTop();
    bool IsActive() const { return GetActive() == this; }
    // Whether the window has X input focus.
    bool IsFocused() const;
    // Gives the window X input focus.
    void Focus();

    // Marks a client rectangle (window coordinates) for painting.
    void Invalidate(RectT<long> const& rect);
    // Paints the whole window, its menu bar and client area, before returning.
    void PaintNow();
    // Shows the CSS cursor name over the client area.
    void SetCursor(char const* cssName);

    // The active window: null when no shell window is shown.
    static ShellWindowUnix* GetActive();
    // The input state of the process (held buttons, last mouse position).
    static ShellInputUnix& Input();
    // Whether a modal window is running: set by the owner for the time of its modal loop.
    void SetModal(bool modal) { mModal = modal; }
    bool IsModal() const { return mModal; }
    // The main window raised (restored when minimised), then the active window above it, so
    // that a dialog stays in front of the window it belongs to; the active window stays active.
    static void BringApplicationToFront(ShellWindowUnix& main);

    // Nothing unwinds through GTK: what the client throws from an event is caught and handed
    // to the escape handler (the running loop's, which ends the loop and rethrows it), or
    // reported on stderr when none is set. Returns the handler set before.
    using EscapeHandler = void (*)(std::exception_ptr escaped, void* context);
    struct Escape {
        EscapeHandler handler = nullptr;
        void* context = nullptr;
    };
    static Escape SetEscapeHandler(Escape escape);

private:
    static gboolean OnDraw(GtkWidget*, cairo_t*, gpointer self);
    static void OnSizeAllocate(GtkWidget*, GdkRectangle*, gpointer self);
    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
    static gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer self);
    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self);
    static void OnCommit(GtkIMContext*, gchar* text, gpointer self);
    static void OnRealize(GtkWidget*, gpointer self);
    static gboolean OnFocusChange(GtkWidget*, GdkEvent* event, gpointer self);
    static gboolean OnGrabBroken(GtkWidget*, GdkEvent*, gpointer self);

    // Runs an event's handling with the escape rule above.
    template <class Handling>
    static void Guarded(Handling handling);
    // The client of the active window, which takes all input.
    static IShellInputTarget* ActiveTarget();
    static void SetActive(ShellWindowUnix* window);
    long MenuBarHeight() const;
    // Frame origin minus client origin, and frame size minus client size.
    void FrameMargins(PointT<long>& offset, SizeT<long>& extra) const;

    Client& mClient;
    GtkWidget* mToplevel;
    GtkWidget* mBox;
    GtkWidget* mArea;
    GtkWidget* mMenuBar = nullptr;
    GtkIMContext* mInputMethod;
    // The frame asked for last: GTK applies it only when the X server has answered.
    RectT<long> mRequestedFrame;
    SizeT<long> mLastClientSize;
    bool mModal = false;
};

}  // namespace TQ
