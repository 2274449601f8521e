/*
 * Wraps a GTK toplevel window with a menu-bar box and a drawing area, and routes its GTK signals
 * to a Client under a guard that never lets an exception leave a GTK callback. A file-wide list
 * keeps the shown windows in front-to-back order. The last entry is the active one, and every
 * mouse, key and text event goes to that window's client through one shared ShellInputUnix,
 * whichever window GDK delivered it to. Frame and client rectangles are read from GDK once the
 * window is mapped, and from the last requested frame before that. The escape handler lets a
 * running event loop take over exceptions that would otherwise only be printed.
 */
#include "TQFramework/Application/ShellWindowUnix.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace TQ {

namespace {

// The shown shell windows, the active (front-most) one last.
std::vector<ShellWindowUnix*>& Order()
{
    // Each window appears in the list at most once, because every insertion first removes the
    // window.
    static std::vector<ShellWindowUnix*> order;
    return order;
}

// When no handler is set, Guarded only prints the exception and carries on.
ShellWindowUnix::Escape gEscape;

constexpr gint kAreaEvents = GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                             GDK_SCROLL_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK;

bool IsMapped(GtkWidget* widget)
{
    GdkWindow* const window = gtk_widget_get_window(widget);
    return window && gdk_window_is_viewable(window);
}

PointT<long> ScreenPoint(double x, double y)
{
    // Truncates toward zero, so a root coordinate of -0.5 becomes 0.
    return PointT<long>(static_cast<long>(x), static_cast<long>(y));
}

}  // namespace

ShellWindowUnix::ShellWindowUnix(Client& client, Style const& style, StringT<> const& title,
                                 RectT<long> const& clientRect)
    : mClient(client), mToplevel(gtk_window_new(GTK_WINDOW_TOPLEVEL)), mBox(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)),
      mArea(gtk_drawing_area_new()), mInputMethod(gtk_im_multicontext_new())
{
    // Takes this object's own reference, so the toplevel outlives gtk_widget_destroy until the
    // unref in the destructor.
    g_object_ref_sink(mToplevel);
    gtk_window_set_title(GTK_WINDOW(mToplevel), title.CStr());
    gtk_window_set_resizable(GTK_WINDOW(mToplevel), style.resizable);
    gtk_window_set_deletable(GTK_WINDOW(mToplevel), style.closeBox);
    // The area is packed at the end and a menu bar is packed at the start, so the bar always sits
    // above the area.
    gtk_box_pack_end(GTK_BOX(mBox), mArea, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(mToplevel), mBox);
    gtk_widget_add_events(mArea, kAreaEvents);
    gtk_widget_set_can_focus(mArea, TRUE);

    g_signal_connect(mArea, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(mArea, "size-allocate", G_CALLBACK(OnSizeAllocate), this);
    g_signal_connect(mArea, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(mArea, "button-release-event", G_CALLBACK(OnButton), this);
    g_signal_connect(mArea, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(mArea, "scroll-event", G_CALLBACK(OnScroll), this);
    g_signal_connect(mArea, "realize", G_CALLBACK(OnRealize), this);
    g_signal_connect(mArea, "grab-broken-event", G_CALLBACK(OnGrabBroken), this);
    g_signal_connect(mToplevel, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(mToplevel, "key-release-event", G_CALLBACK(OnKey), this);
    g_signal_connect(mToplevel, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(mToplevel, "focus-in-event", G_CALLBACK(OnFocusChange), this);
    g_signal_connect(mToplevel, "focus-out-event", G_CALLBACK(OnFocusChange), this);
    g_signal_connect(mToplevel, "map-event", G_CALLBACK(OnFocusChange), this);
    g_signal_connect(mInputMethod, "commit", G_CALLBACK(OnCommit), this);

    // Before mapping, the margins come from the requested frame alone. With no menu bar both are
    // zero, so the frame equals the client rectangle.
    SetClientRect(clientRect);
}

ShellWindowUnix::~ShellWindowUnix()
{
    ShellWindowUnix* const active = GetActive();
    Order().erase(std::remove(Order().begin(), Order().end(), this), Order().end());
    // The window that becomes active is told so, but this window gets no deactivation call of its
    // own.
    if (active == this && GetActive())
        GetActive()->mClient.OnShellActivated();
    // The handlers are disconnected before the destroy, so no signal sent during destruction
    // reaches this half-destroyed object.
    g_signal_handlers_disconnect_by_data(mInputMethod, this);
    g_object_unref(mInputMethod);
    g_signal_handlers_disconnect_by_data(mArea, this);
    g_signal_handlers_disconnect_by_data(mToplevel, this);
    gtk_widget_destroy(mToplevel);
    g_object_unref(mToplevel);
}

void ShellWindowUnix::SetMenuBar(GtkWidget* menuBar)
{
    // The frame keeps its place and grows by the bar, so that the client area keeps its size
    // below the bar and a frame placed on the screen stays there.
    RectT<long> frame = GetFrameRect();
    long const heightBefore = MenuBarHeight();
    // Removing the old bar from the box releases the box's hold on it.
    if (mMenuBar)
        gtk_container_remove(GTK_CONTAINER(mBox), mMenuBar);
    mMenuBar = menuBar;
    if (mMenuBar) {
        gtk_box_pack_start(GTK_BOX(mBox), mMenuBar, FALSE, FALSE, 0);
        gtk_widget_show_all(mMenuBar);
    }
    // Example: a frame 400 high that gains a bar 24 high becomes 424; replacing that bar with none
    // brings it back to 400.
    frame.height += MenuBarHeight() - heightBefore;
    SetFrameRect(frame);
}

void ShellWindowUnix::SetTitle(StringT<> const& title)
{
    gtk_window_set_title(GTK_WINDOW(mToplevel), title.CStr());
}

void ShellWindowUnix::SetOwner(ShellWindowUnix const& owner)
{
    gtk_window_set_transient_for(GTK_WINDOW(mToplevel), GTK_WINDOW(owner.mToplevel));
}

long ShellWindowUnix::MenuBarHeight() const
{
    if (!mMenuBar)
        return 0;
    gint natural = 0;
    gtk_widget_get_preferred_height(mMenuBar, nullptr, &natural);
    // Before the first allocation the allocated height can be below the natural one, so the larger
    // of the two is used.
    return std::max<long>(natural, gtk_widget_get_allocated_height(mMenuBar));
}

RectT<long> ShellWindowUnix::GetFrameRect() const
{
    if (!IsMapped(mToplevel))
        return mRequestedFrame;
    GdkRectangle frame{};
    // The frame extents include the window manager's decoration, unlike the toplevel's own
    // GdkWindow size.
    gdk_window_get_frame_extents(gtk_widget_get_window(mToplevel), &frame);
    return RectT<long>(frame.x, frame.y, frame.width, frame.height);
}

RectT<long> ShellWindowUnix::GetClientRect() const
{
    // Unmapped, the area lies just below the bar within the requested frame: a frame at y 100 and
    // 400 high with a 24-high bar gives a client at y 124 and 376 high.
    if (!IsMapped(mToplevel) || !gtk_widget_get_window(mArea)) {
        long const menuBar = MenuBarHeight();
        return RectT<long>(mRequestedFrame.x, mRequestedFrame.y + menuBar, mRequestedFrame.width,
                           mRequestedFrame.height - menuBar);
    }
    gint x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(mArea), &x, &y);
    return RectT<long>(x, y, gtk_widget_get_allocated_width(mArea), gtk_widget_get_allocated_height(mArea));
}

void ShellWindowUnix::FrameMargins(PointT<long>& offset, SizeT<long>& extra) const
{
    RectT<long> const frame = GetFrameRect();
    RectT<long> const client = GetClientRect();
    // The offset is usually negative, since the frame starts above and left of the client area;
    // extra is the decoration plus the bar.
    offset = PointT<long>(frame.x - client.x, frame.y - client.y);
    extra = SizeT<long>(frame.width - client.width, frame.height - client.height);
}

void ShellWindowUnix::SetFrameRect(RectT<long> const& frame)
{
    // The window manager's frame around the toplevel, when there is one.
    SizeT<long> decoration;
    if (IsMapped(mToplevel)) {
        RectT<long> const current = GetFrameRect();
        GdkWindow* const window = gtk_widget_get_window(mToplevel);
        // The decoration is known only while mapped; before that it is zero and the whole frame is
        // taken as the toplevel's size.
        decoration =
            SizeT<long>(current.width - gdk_window_get_width(window), current.height - gdk_window_get_height(window));
    }
    // Kept so that size reads before mapping return what was asked for.
    mRequestedFrame = frame;
    long const width = std::max<long>(1, frame.width - decoration.width);
    long const height = std::max<long>(1, frame.height - decoration.height);
    // Example: a 600-high frame with 30 of decoration and a 24-high bar gives a toplevel 570 high
    // and an area 546 high; each size is at least 1.
    long const clientHeight = std::max<long>(1, height - MenuBarHeight());
    if (!gtk_window_get_resizable(GTK_WINDOW(mToplevel)))
        gtk_widget_set_size_request(mArea, static_cast<gint>(width), static_cast<gint>(clientHeight));
    gtk_window_move(GTK_WINDOW(mToplevel), static_cast<gint>(frame.x), static_cast<gint>(frame.y));
    gtk_window_resize(GTK_WINDOW(mToplevel), static_cast<gint>(width), static_cast<gint>(height));
}

void ShellWindowUnix::SetClientRect(RectT<long> const& client)
{
    PointT<long> offset;
    SizeT<long> extra;
    FrameMargins(offset, extra);
    SetFrameRect(RectT<long>(client.x + offset.x, client.y + offset.y, client.width + extra.width,
                             client.height + extra.height));
}

void ShellWindowUnix::Show()
{
    gtk_widget_show_all(mToplevel);
    // Makes the newly shown window the active one, notifying both the previous and the new client.
    SetActive(this);
}

void ShellWindowUnix::Hide()
{
    ShellWindowUnix* const active = GetActive();
    // Removed before hiding, so the window that takes over is found in the list while this client
    // is still being told.
    Order().erase(std::remove(Order().begin(), Order().end(), this), Order().end());
    gtk_widget_hide(mToplevel);
    if (active == this) {
        mClient.OnShellDeactivated();
        if (GetActive())
            GetActive()->mClient.OnShellActivated();
    }
}

bool ShellWindowUnix::IsFrameOnScreen() const
{
    // Only the frame's top-left corner is tested against the monitors.
    RectT<long> const frame = GetFrameRect();
    GdkDisplay* const display = gtk_widget_get_display(mToplevel);
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        GdkRectangle area{};
        gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
        if (RectT<long>(area.x, area.y, area.width, area.height).Contains(PointT<long>(frame.x, frame.y)))
            return true;
    }
    return false;
}

bool ShellWindowUnix::IsVisible() const
{
    return gtk_widget_get_visible(mToplevel);
}

void ShellWindowUnix::BringToTop()
{
    // Hidden windows are left alone and do not become active.
    if (!IsVisible())
        return;
    gtk_window_present(GTK_WINDOW(mToplevel));
    SetActive(this);
}

void ShellWindowUnix::BringApplicationToFront(ShellWindowUnix& main)
{
    if (!main.IsVisible())
        return;
    gtk_window_present(GTK_WINDOW(main.mToplevel));
    // The main window is raised first and the active window above it, so a modal window stays over
    // its owner.
    if (ShellWindowUnix* const active = GetActive(); active && active != &main)
        gtk_window_present(GTK_WINDOW(active->mToplevel));
    if (GetActive())
        GetActive()->Focus();
}

bool ShellWindowUnix::IsFocused() const
{
    return gtk_window_is_active(GTK_WINDOW(mToplevel));
}

void ShellWindowUnix::Focus()
{
    // GDK_CURRENT_TIME stands in for a user event time that this call does not have.
    if (IsMapped(mToplevel))
        gdk_window_focus(gtk_widget_get_window(mToplevel), GDK_CURRENT_TIME);
}

void ShellWindowUnix::Invalidate(RectT<long> const& rect)
{
    // The rectangle is in the drawing area's own coordinates, not screen coordinates.
    gtk_widget_queue_draw_area(mArea, static_cast<gint>(rect.x), static_cast<gint>(rect.y),
                               static_cast<gint>(rect.width), static_cast<gint>(rect.height));
}

void ShellWindowUnix::PaintNow()
{
    GdkWindow* const window = gtk_widget_get_window(mToplevel);
    if (!window || !gdk_window_is_viewable(window))
        return;
    // Called while the loop is held (a blocking step follows), the window never sees the
    // exposes of what just closed over it: the server is synced so that a closed dialog is
    // gone, and the whole window, menu bar included, is painted now.
    GdkDisplay* const display = gdk_window_get_display(window);
    // Syncing first lets the server drop what a just-closed window covered, before the forced
    // repaint.
    gdk_display_sync(display);
    gtk_widget_queue_draw(mToplevel);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(window, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gdk_display_flush(display);
}

void ShellWindowUnix::SetCursor(char const* cssName)
{
    GdkWindow* const window = gtk_widget_get_window(mArea);
    if (!window)
        return;
    // An unknown cursor name gives null, which sets the window back to its default cursor.
    GdkCursor* const cursor = gdk_cursor_new_from_name(gdk_window_get_display(window), cssName);
    gdk_window_set_cursor(window, cursor);
    if (cursor)
        g_object_unref(cursor);
}

ShellWindowUnix::Escape ShellWindowUnix::SetEscapeHandler(Escape escape)
{
    // Returns the old handler, so the caller can restore it when its loop ends.
    return std::exchange(gEscape, escape);
}

template <class Handling>
void ShellWindowUnix::Guarded(Handling handling)
{
    try {
        handling();
    } catch (...) {
        // With a handler, the exception is handed on and not printed; a running loop then quits
        // and rethrows it from Run.
        if (gEscape.handler) {
            gEscape.handler(std::current_exception(), gEscape.context);
            return;
        }
        try {
            // Rethrown only to read the message of a std::exception.
            throw;
        } catch (std::exception const& error) {
            std::fprintf(stderr, "An event's handling failed: %s\n", error.what());
        } catch (...) {
            std::fputs("An event's handling failed\n", stderr);
        }
    }
}

ShellWindowUnix* ShellWindowUnix::GetActive()
{
    return Order().empty() ? nullptr : Order().back();
}

ShellInputUnix& ShellWindowUnix::Input()
{
    // Read once at first use, so changes to GTK's click settings later in the run are not seen.
    static ShellInputUnix input(ShellInputUnix::GtkClickSettings());
    return input;
}

IShellInputTarget* ShellWindowUnix::ActiveTarget()
{
    ShellWindowUnix* const active = GetActive();
    // A null target means no window is shown; the input state is still updated.
    return active ? &active->mClient : nullptr;
}

void ShellWindowUnix::SetActive(ShellWindowUnix* window)
{
    ShellWindowUnix* const previous = GetActive();
    Order().erase(std::remove(Order().begin(), Order().end(), window), Order().end());
    Order().push_back(window);
    // Moving a window that is already active only reorders the list; it sends no notifications.
    if (previous == window)
        return;
    // The old window is deactivated before the new one is activated and focused.
    if (previous)
        previous->mClient.OnShellDeactivated();
    window->mClient.OnShellActivated();
    window->Focus();
}

gboolean ShellWindowUnix::OnDraw(GtkWidget*, cairo_t*, gpointer self)
{
    Guarded([self] { static_cast<ShellWindowUnix*>(self)->mClient.OnShellPaint(); });
    // TRUE stops GTK's further draw handlers; the client paints the whole area.
    return TRUE;
}

void ShellWindowUnix::OnSizeAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self)
{
    auto* const window = static_cast<ShellWindowUnix*>(self);
    SizeT<long> const size(allocation->width, allocation->height);
    // Sizes are deduplicated, so the client hears only real size changes and not repeated
    // allocations.
    if (size == window->mLastClientSize)
        return;
    window->mLastClientSize = size;
    Guarded([window] { window->mClient.OnShellResized(); });
}

gboolean ShellWindowUnix::OnDelete(GtkWidget*, GdkEvent*, gpointer self)
{
    Guarded([self] { static_cast<ShellWindowUnix*>(self)->mClient.OnShellCloseRequest(); });
    // TRUE keeps GTK from destroying the window; closing is left to the client.
    return TRUE;
}

gboolean ShellWindowUnix::OnButton(GtkWidget*, GdkEventButton* event, gpointer self)
{
    auto* const window = static_cast<ShellWindowUnix*>(self);
    PointT<long> const point = ScreenPoint(event->x_root, event->y_root);
    if (event->type == GDK_BUTTON_RELEASE) {
        // Releases always go through, even while a modal window blocks presses, so held-button
        // state does not stick.
        Guarded([&] { Input().ButtonRelease(ActiveTarget(), event->button, point, event->state); });
        return TRUE;
    }
    // GDK's own double and triple presses come after a plain one: the shell counts for itself.
    if (event->type != GDK_BUTTON_PRESS)
        return TRUE;
    Guarded([&] {
        // A press on a window behind a modal one is swallowed; otherwise the window is raised
        // before the press, so that the press reaches it.
        if (!window->IsActive()) {
            ShellWindowUnix* const active = GetActive();
            if (active && active->mModal)
                return;
            window->BringToTop();
        }
        Input().ButtonPress(ActiveTarget(), event->button, event->time, point, event->state);
    });
    return TRUE;
}

gboolean ShellWindowUnix::OnMotion(GtkWidget*, GdkEventMotion* event, gpointer)
{
    // Motion goes to the active window's client even when GDK reports it on another window.
    Guarded([event] { Input().Motion(ActiveTarget(), ScreenPoint(event->x_root, event->y_root), event->state); });
    return TRUE;
}

gboolean ShellWindowUnix::OnScroll(GtkWidget*, GdkEventScroll* event, gpointer)
{
    Guarded([event] {
        Input().Scroll(ActiveTarget(), event->direction, event->delta_y, ScreenPoint(event->x_root, event->y_root),
                       event->state);
    });
    return TRUE;
}

gboolean ShellWindowUnix::OnKey(GtkWidget*, GdkEventKey* event, gpointer self)
{
    auto* const window = static_cast<ShellWindowUnix*>(self);
    Guarded([event] {
        if (event->type == GDK_KEY_PRESS)
            Input().KeyPress(ActiveTarget(), event->hardware_keycode, event->keyval, event->state);
        else
            Input().KeyRelease(ActiveTarget(), event->hardware_keycode, event->keyval, event->state);
    });
    // Input handles the key before the input method, so a commit sent from this filter call finds
    // this key's modifiers already recorded.
    gtk_im_context_filter_keypress(window->mInputMethod, event);
    return TRUE;
}

void ShellWindowUnix::OnCommit(GtkIMContext*, gchar* text, gpointer)
{
    Guarded([text] { Input().Text(ActiveTarget(), text); });
}

gboolean ShellWindowUnix::OnGrabBroken(GtkWidget*, GdkEvent*, gpointer self)
{
    Guarded([self] { static_cast<ShellWindowUnix*>(self)->mClient.OnShellGrabBroken(); });
    // FALSE lets GTK go on with its own grab-broken handling.
    return FALSE;
}

void ShellWindowUnix::OnRealize(GtkWidget* area, gpointer self)
{
    // The input method needs the area's GdkWindow, which exists only once the area is realized.
    gtk_im_context_set_client_window(static_cast<ShellWindowUnix*>(self)->mInputMethod, gtk_widget_get_window(area));
}

gboolean ShellWindowUnix::OnFocusChange(GtkWidget*, GdkEvent* event, gpointer self)
{
    auto* const window = static_cast<ShellWindowUnix*>(self);
    // One handler serves the focus-in, focus-out and map signals; it returns FALSE so GTK's own
    // handling still runs.
    switch (event->type) {
    case GDK_FOCUS_CHANGE:
        if (event->focus_change.in)
            gtk_im_context_focus_in(window->mInputMethod);
        else
            gtk_im_context_focus_out(window->mInputMethod);
        break;
    case GDK_MAP:
        // Nothing gives a window focus on a display without a window manager: the active
        // window takes it when it appears, so that keys reach it.
        if (window->IsActive())
            window->Focus();
        break;
    default: break;
    }
    return FALSE;
}

}  // namespace TQ
