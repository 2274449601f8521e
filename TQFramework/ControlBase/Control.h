// The base of every widget: one node of a tree of controls built from a skin.
//
// A control has a name unique among its siblings, an optional parent, children kept in
// insertion order and walkable in Z order and tab-stop order, and, at the top of a tree, the
// root window that hosts it. Its skin descriptor gives it a layout (a clone of its own), looks,
// a font, a label text and its children; its string table gives it localised texts, create
// parameters, a tool tip and local hot keys. It is a notification client (through its own
// handler table), a distributor (others register on it for what it sends) and the target
// through which its window delivers input (UITarget).
//
// Ownership: a parent holds its children; a child's link back to its parent is counted as a
// contained reference of the parent, so dropping the last outside reference to the top of a
// tree frees the whole tree. User-interface thread only; nothing is locked.
//
// The class is spread over files by concern: ControlTree.cpp (identity, the tree, creation,
// notifications), ControlChildList.cpp (the child list and its sorted orders), ControlSkin.cpp
// (applying skins, looks), ControlText.cpp (fonts and the control text), ControlLayout.cpp
// (the layout arithmetic), ControlGeometry.cpp (rectangles and coordinates), ControlFocus.cpp
// (the keyboard focus and tab order) and ControlKeyboard.cpp (keys and hot keys).
// ControlDragDrop.cpp has a control's drag of itself and its drops on other controls.
#pragma once

#include <memory>
#include <vector>

#include "TQFramework/ControlBase/ControlDescriptor.h"
#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/ControlBase/LayoutDescriptor.h"
#include "TQFramework/ControlBase/MenuItemUpdater.h"
#include "TQFramework/ControlBase/Look.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/ControlBase/StringTable.h"
#include "TQFramework/ControlBase/UITarget.h"
#include "TQFramework/Notification/NotificationCenter.h"
#include "TQFramework/Notification/NotificationClient.h"
#include "TQFramework/Notification/NotificationDistributor.h"
#include "TQFramework/Notification/NotificationHandler.h"
#include "TQFramework/Renderer/ClipParameters.h"
#include "TQFramework/Renderer/Renderer.h"
#include "TQFramework/Renderer/RgnLight.h"
#include "TQFramework/ObjectBase/TaggableObject.h"
#include "TQFramework/Renderer/Font.h"
#include "TQFramework/System/ConditionsParam.h"
#include "TQFramework/System/HotKeyManager.h"
#include "TQFramework/System/InputTypes.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/MouseParams.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Storage/StringT.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

class LMenuDescriptor;
struct MenuItemState;

class LControl : public virtual LNotificationClient,
                 public virtual LNotificationDistributor,
                 public virtual LTaggableObject,
                 public virtual UITarget {
public:
    // 0 insertion order, 1 Z order, 2 tab-stop order.
    enum SortType { kInsertionOrder = 0, kZOrder = 1, kTabStopOrder = 2 };
    // The question IsDocked answers.
    enum DockType { kDockedX = 0, kDockedY = 1, kDockedOneDimension = 2, kDockedBoth = 3, kDockedAny = 4 };

    class ChildControlList;

    // The creator registered with the control factory for a class T: constructs T under the
    // parent with the descriptor's control name, applies the skin, creates the children,
    // initialises the control and finishes its skin, in that order, and marks it initialised.
    // The steps' results are not inspected: a control whose skin failed is still returned.
    template <class T>
    static RCPtr<LControl> Create(RCPtr<LControl> const& parent, ConstRCPtr<LControlDescriptor> const& descriptor)
    {
        RCPtr<LControl> const control(new T(parent, descriptor->GetControlName()));
        control->SetSkin(descriptor);
        control->CreateChildren(descriptor);
        control->Initialize();
        control->InitializeSkin();
        control->mInitialized = true;
        return control;
    }

    // ---- Virtual operations, in slot order ----

    // The parent's size changed: the rectangle is recomputed. 0.
    TQResult OnParentResized(SizeT<long> const& parentSize) override;
    // 0 when the text changed, 1 when it was equal (the opposite sense of the two-argument
    // form); the rectangle follows a text that sizes the control.
    virtual TQResult SetControlText(StringT<> const& text);
    // Clamped into 0..1; a changed value reaches ProcessValueChange and then the clients as
    // "NID_VALUE_CHANGE", once. Returns the value stored.
    virtual double SetValue(double value);
    virtual void ProcessValueChange() {}
    // Just before and just after the rectangle changes.
    virtual void ProcessPreRectChange();
    virtual void ProcessRectChange();
    // A child's rectangle changed: with an offscreen surface, the child's area there is dirty.
    virtual void ProcessChildRectChange(RCPtr<LControl> const& child);
    // Whether the control is drawn clipped to its parent; a control that is not is topmost.
    // Returns the flag now in force.
    virtual bool SetClipsToParent(bool clips);
    // Scrolls the client area to a whole-pixel offset; docked children follow, the clients hear
    // "NID_SCROLL_OFFSET_CHANGE". Returns 0, or 1 when the rounded offset is the current one.
    virtual TQResult SetClientScrollOffset(PointT<double> const& offset);
    virtual ConstRCPtr<LStringTable> GetStringTable() const;
    // The target of the edit operations (cut, copy, paste, delete) sent to this control.
    virtual bool IsEditTarget() const { return false; }
    // This control when it is an edit target, else its parent's edit target; null at the top.
    virtual RCPtr<LControl> GetEditTarget();
    virtual bool CanEdit(EditOperation) const { return false; }
    // Controls that are edit targets override it; the base throws a logic error.
    virtual TQResult PerformEdit(EditOperation operation);
    // Gives the control the keyboard focus, or, for a container, passes it to the child that
    // holds it, else to the first (true) or last (false) focusable child in tab order. 0 done,
    // 1 nothing to do, Result::Fail when the window refuses the change, no child can take it
    // or a step of the move failed (ControlFocus.cpp).
    virtual TQResult SetFocus(bool first);
    // The tab stop's sign follows the flag; a control that may now take the focus takes it
    // from its focused parent, a focused one that may not gives it back to its parent. 1 when
    // nothing changes.
    virtual TQResult SetNotFocusable(bool notFocusable);
    // Hides the control and takes it out of its parent (or its window).
    virtual TQResult UnParent();
    // The top control was given a window; passed down the whole tree.
    virtual void ProcessRootWindowAquired();
    // The state of a menu item that this control owns, asked before its menu opens. The base
    // leaves the state as it is and returns 1.
    virtual TQResult UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const& menu, unsigned long index,
                                         StringT<> const& command, MenuItemState& state) const;
    // A child left the list; index is where it stood.
    virtual void ProcessChildRemoved(RCPtr<LControl> const& child, unsigned long index);
    // Returns whether the control is now visible.
    virtual bool SetVisible(bool visible);
    virtual TQResult SetActiveLook(unsigned long index, bool unused);
    // Appends a look slot (a null look occupies one too); returns the append result.
    virtual TQResult AddLook(RCPtr<LLook> const& look);
    // Lets a top control adjust its window's rectangle for a new skin; 1 means adjusted.
    virtual TQResult ValidateRootWindowRectForNewSkin(RectT<double>& rect);
    virtual TQResult SetEnabled(bool enabled);
    // Applies a skin: to a control being built, or to a live one (children matched by name).
    virtual TQResult SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor);
    // An area of the control (own coordinates) must be redrawn; `clip` clips it to the
    // parents that clip their children. 0, or 1 when nothing was invalidated.
    virtual TQResult InvalidateRect(RectT<double> const& rect, bool clip);
    virtual void ProcessFontChange() {}
    virtual TQResult OnParentFontChange();
    // A docked control follows its parent's scrolling.
    virtual TQResult OnParentScrolled(PointT<double> const& oldOffset, PointT<double> const& newOffset);
    virtual TQResult OnChildRectChange(RCPtr<LControl> const& child);
    // Creates the children the descriptor names (except deferred ones) through the factory.
    virtual TQResult CreateChildren(ConstRCPtr<LControlDescriptor> const& descriptor);
    // Unregisters every client, then drops every child, so that the tree can die.
    TQResult RemoveContainedReferences() override;
    ~LControl() override;
    // Runs after the skin and the children exist: handler, create parameters, tool tip and
    // local hot keys. 0.
    virtual TQResult Initialize();
    virtual TQResult ParseCreateParameters();
    // Attaches the child to this control and applies the descriptor to it; Result::Fail for a
    // null child or descriptor, or the refusal of the attachment.
    virtual TQResult SetChildSkin(RCPtr<LControl> child, ConstRCPtr<LControlDescriptor> const& descriptor);
    virtual TQResult InitializeSkin() { return Result::OK; }
    // The handler first, once the control is initialised; the client base otherwise.
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    // ---- Identity and tree ----

    bool IsInitialized() const { return mInitialized; }
    StringT<> const& GetName() const { return mName; }
    // Through the parent's list: 1 for the same name, Result::Fail for a sibling's name,
    // Result::InvalidArgument when not found there; the later siblings' layouts follow.
    TQResult SetName(StringT<> const& name);

    // 1 for the same parent; 0 otherwise; Result::Fail when the new parent refuses the
    // control (a sibling of the same name), which then stays without a parent;
    // Result::InvalidArgument, with the tree left as it was, when the new parent is the
    // control itself or one of its descendants. A control that leaves a window's tree takes
    // its subtree's capture, mouse-in, focus and idle work out of that window first; the focus
    // goes to the parent it left. A window's root control that joins a tree stops being the
    // window's root control.
    // Clients told of the leaving may change the tree before the control joins the new
    // parent: when they moved the new parent below the control, the control stays without a
    // parent (Result::InvalidArgument); when they placed the control elsewhere (another
    // parent, a window), it stays there (Result::Fail, or 1 under the new parent itself).
    TQResult SetParent(RCPtr<LControl> const& parent);
    RCPtr<LControl> const& GetParent() const { return mParent; }
    bool HasParent() const { return !!mParent; }
    RCPtr<LControl> GetRootControl();
    // Whether this control is `top` or one of its descendants.
    bool IsWithin(LControl const& top) const;
    // The window of the tree, held by its top control.
    RCPtr<LRootWindow> GetRootWindow() const;
    // Whether this control holds the window itself.
    bool HasRootWindow() const { return !!mRootWindow; }
    // Result::Fail for a control with a parent. A window whose root control this is lets go
    // of it when it is given another window or none.
    TQResult SetRootWindow(RCPtr<LRootWindow> const& window);

    unsigned long GetChildCount() const;
    // Throws a runtime error for an index out of range or an unknown sort type.
    RCPtr<LControl> const& GetChildAt(unsigned long index, SortType sort = kInsertionOrder);
    ConstRCPtr<LControl> GetChildAt(unsigned long index, SortType sort = kInsertionOrder) const;
    // Searched from the last position; -1 when absent.
    long GetIndexOf(ConstRCPtr<LControl> const& child, SortType sort = kInsertionOrder) const;
    // Exact comparison from the last child; the shared null when none.
    RCPtr<LControl> const& GetChild(StringT<> const& name);
    ConstRCPtr<LControl> GetChild(StringT<> const& name) const;
    // The sorted orders are rebuilt at the next sorted access.
    void InvalidateSort();

    // Result::InvalidArgument for a control that is not a child; otherwise hidden and taken
    // out of the tree at the next idle call.
    TQResult MarkChildForUnparenting(RCPtr<LControl> const& child);
    TQResult ProcessChildrenMarkedForUnparenting();

    // Descendants that do not clip to their parent; each change repeats on every ancestor.
    void IncTopmostChildCount();
    void DecTopmostChildCount();
    long GetTopmostChildCount() const { return mTopmostChildCount; }
    bool HasTopmostChildren() const { return mTopmostChildCount > 0; }
    // Inline: hit testing asks it of every child under a point.
    bool ClipsToParent() const { return !mLayout || mLayout->clipToParent; }
    bool IsTopmost() const { return !ClipsToParent(); }

    // The entry of the control's string table; empty without table or entry.
    StringT<> GetStringTableEntry(char const* id) const;
    // A copy of the tool-tip text ("TOOLTIP" of the string table).
    virtual StringT<> GetToolTipText() const { return mToolTipText; }
    bool UsesParentToolTip() const { return mUseParentToolTip; }
    bool WantsTab() const { return mWantsTab; }
    CHotKeyManager const& GetLocalHotKeys() const { return mLocalHotKeys; }
    RCPtr<LNotificationCenter> const& GetNotificationCenter() const { return mNotificationCenter; }
    // The updater through which menus ask this control about their items' states; made on first
    // use. It does not keep the control alive: the control's teardown releases it.
    RCPtr<LMenuItemUpdater> const& GetOrCreateMenuItemUpdater();

    // ---- State the tree carries for visibility, focus and idle work ----

    bool HasFocus() const { return mHasFocus; }
    bool ContainsFocus() const { return mContainsFocus; }
    bool HasOrContainsFocus() const { return mHasFocus || mContainsFocus; }
    // Whether the control can take the focus or pass it to a child.
    bool CanFocusOrContainFocus() const;
    // The whole control, and its topmost descendants, must be redrawn.
    void Invalidate();
    void InvalidateTopmost();
    // Invalidate, and InvalidateTopmost when there are topmost descendants.
    void InvalidateWithTopmost();

    // ---- Conditions, visibility, enabled state and hover ----
    // The conditions are recomputed whenever a flag that feeds them may have changed; a change
    // reaches ProcessConditionChange, then the clients: "NID_CONDITION_CHANGE" and one
    // notification per changed group of bits, synchronously.

    enum StateScope { kScopeSelf = 0, kScopeWithAncestors = 1 };

    ControlConditions GetConditions() const;
    void UpdateConditionChange();
    // The own visibility needs the visible flag and a width and height above 0; scope 1 asks
    // it of every ancestor too.
    bool IsVisible(int scope) const;
    // Scope 0 the own flag; any other scope the flag of the control and every ancestor.
    bool IsEnabled(int scope) const;
    bool CanAcceptInput() const { return IsVisible(kScopeWithAncestors) && IsEnabled(kScopeWithAncestors); }
    // The mouse entered or left the control; 0.
    TQResult OnMouseIn() override;
    TQResult OnMouseOut() override;
    // A hover that a subclass shows for a control not under the mouse.
    void SetHasLogicalHover(bool hover);
    bool IsMouseOver() const { return mMouseOver; }
    bool IsHovered() const { return mMouseOver || mLogicalHover; }
    RCPtr<LConditionsParam> const& GetConditionsParam() const { return mConditions; }

    // ---- Keyboard focus and tab order (ControlFocus.cpp) ----
    // One control of a window has the focus; its ancestors contain it. The window is told of
    // every control that gains or loses it.

    // Scope 0 the own flag; any other scope also the ancestors' flags, up to the first
    // independently focusable control or the top.
    bool IsNotFocusable(int scope = kScopeSelf) const;
    // Such a control may take the focus whatever its ancestors' flags say.
    void SetIsIndependentlyFocusable(bool independent);
    bool IsIndependentlyFocusable() const { return mIndependentlyFocusable; }
    // Takes the focus itself: it accepts input, cannot contain it and is focusable.
    bool CanFocus() const;
    // Passes the focus to a child: it accepts input, is focusable itself and has a child that
    // can take or contain the focus.
    virtual bool CanContainFocus() const;
    // Asked by the window before the focus leaves this control: nonzero lets it go.
    TQResult CheckCanLoseFocus() override { return 1; }
    // Clears the focus, or the contains-focus chain below the control. 0 done, 1 when the
    // control neither had nor contained the focus, Result::Fail when the chain was broken.
    TQResult RemoveFocus() override;
    // Called on the parent by a child that takes the focus: the flag climbs to the first
    // ancestor that contains the focus already, which takes it from its other child. Whether
    // that succeeded.
    bool SetContainsFocus(ConstRCPtr<LControl> const& child);
    // The child that has or contains the focus; null when none.
    RCPtr<LControl> GetFocusedChild();
    // The first (last) child in tab order that can take or contain the focus; null when none.
    RCPtr<LControl> GetFirstFocusableChild();
    RCPtr<LControl> GetLastFocusableChild();
    // The next (previous) child after `child` in tab order, wrapping, that accepts input; the
    // child itself when it is the only child and accepts input; null for a control that is
    // not a child of this one.
    virtual RCPtr<LControl> GetNextActiveSiblingOf(RCPtr<LControl> const& child, bool backwards);

    // ---- Keys (ControlKeyboard.cpp) ----
    // Key results: 0 handled, 1 not handled, or the failure of a step.

    // The focused control's key: its own local hot keys ("LHK"), ProcessKey, then Tab moves
    // the focus through the parent's tab order (unless the control wants Tab) and any other
    // key goes to the parent's OnUnhandledChildKey; at the top, to the window's hot keys and
    // then the application's. Dropped (1) for a control that does not accept input.
    TQResult OnKey(RCPtr<LKeyParam> const& key) override;
    // The subclass's keys; not handled here.
    virtual TQResult ProcessKey(RCPtr<LKeyParam> const&) { return 1; }
    // The siblings of the child that passed the key, then the window's and the application's
    // hot keys; the key climbs no further.
    virtual TQResult OnUnhandledChildKey(RCPtr<LKeyParam> const& key);
    // A Tab key from the child last in the key's list: the focus moves to the next (Shift:
    // previous) child that can take it; at the end of the order it wraps when the key asks for
    // it, else the key goes up to the parent. Ctrl+Tab leaves this container.
    virtual TQResult OnChildTabKey(RCPtr<LKeyParam> const& key);
    // Offers the key as "NID_SIBLING_KEY" to the children registered for it, in the order
    // SortSiblingKeyControlOrder gives, from its end, skipping the child it came from.
    virtual TQResult SendChildKeyToChildsSiblings(RCPtr<LKeyParam> const& key);
    // Clients that are not children first, then the children from the one after the sender
    // in tab order round to the sender; `order` holds indexes into `clients`. 0.
    virtual TQResult SortSiblingKeyControlOrder(RCPtr<LKeyParam> const& key,
                                                RCPtrArray<LNotificationRegisteredClientInfo> const& clients,
                                                Array<unsigned long>& order);
    // A key offered by a sibling (or by the control itself): the command its local hot keys
    // bind to the key is sent to the control itself, with the record as data, and the record
    // marked handled.
    NotificationHandlerResultCode OnSiblingKey(RCPtr<LNotificationDistributor> const& distributor,
                                               ConstRCPtr<LNotification> const& notification);
    bool HasHotKeys(char const* id) const;
    // The first local key of the command; the invalid key when none.
    KeyCode GetHotKeyFor(char const* id) const;

    // ---- Context menus (ControlContextMenu.cpp) ----

    // The menus of the control's string table, appended to `out`: the keys "CONTEXT_MENU.<rest>"
    // form one menu; without such keys, each name "CONTEXT_MENU<x>" before a key's first dot
    // forms one, in the names' text order, from its keys "<name>.<rest>". Each menu is parsed
    // from its <rest> keys (LMenuDescriptor::ParseMenuDefinitionStrings). 1, also without a
    // table or such keys.
    TQResult ParseContextMenuDefinitionStrings(RCPtrArray<LMenuDescriptor>& out) const;
    static TQResult ParseContextMenuDefinitionStrings(LStringTable const& table, RCPtrArray<LMenuDescriptor>& out);
    // Opens the menu in a popup made from the skin's top-level control "contextMenu" under this
    // control; the chosen command comes back to this control's HandleNotification at once.
    // Result::InvalidArgument for a null menu, Result::Fail when the skin has no such popup.
    TQResult ShowContextMenu(ConstRCPtr<LMenuDescriptor> const& menu);
    // The menu a right click opens (none: null). Its commands that have global hot keys are
    // forwarded to those keys' receivers when chosen. 0.
    TQResult SetContextMenuDescriptor(RCPtr<LMenuDescriptor> const& menu);
    virtual ConstRCPtr<LMenuDescriptor> GetContextMenuDescriptor() const;
    // For every command of the menu and its sub-menus that a global hot-key manager (the
    // window's, else the application's) knows: maps (or unmaps) the forwarding of the command
    // from a synchronous send. Result::InvalidArgument for a null menu, else 0.
    TQResult RegisterGlobalHotKeyNotifications(ConstRCPtr<LMenuDescriptor> const& menu, bool registering);
    // Sends the command, without data, to the receiver of the manager that has hot keys for it.
    // 1.
    NotificationHandlerResultCode OnForwardContextMenuGlobalHotKeyItem(RCPtr<LNotificationDistributor> const& distributor,
                                                                       ConstRCPtr<LNotification> const& notification);

    // ---- Mouse input and hit testing (ControlMouse.cpp, ControlHitTest.cpp) ----
    // The root window delivers presses, moves, releases and wheel turns with points made local to
    // the control. Results: 0 done, 1 refused or not handled, Result::InvalidArgument for a null
    // record or a button other than 1, 2 or 4. Every notification goes out synchronously.

    // The control under a point of this control's own coordinates: itself or a descendant, with
    // the point made local to it. `inside`: every clipping ancestor contains the point; `zOrder`
    // carries the best topmost Z order found so far, in and out. A control without looks, or
    // transparent at the point, is never the answer.
    virtual RCPtr<LControl> GetControlFromPoint(PointT<long> const& point, bool inside, PointT<long>& localPoint,
                                                int& zOrder);
    // The point (own coordinates) lies in the control's rectangle.
    virtual bool HitTest(PointT<long> const& point) const;
    // No visible look is opaque at the point (true without looks).
    virtual bool IsPointTransparent(PointT<long> const& point) const;
    // The colour of a look at the point; transparent white without that look.
    virtual Color GetColorAtPoint(PointT<long> const& point, unsigned long look) const;
    // The largest Z order among the control and its ancestors that do not clip to their parent;
    // the smallest int when all of them clip.
    int GetTopmostZOrder() const;
    void SetIsTransparentToGetControlFromPoint(bool transparent) { mTransparentToHitTest = transparent; }
    bool IsTransparentToGetControlFromPoint() const { return mTransparentToHitTest; }
    // A pre-emptive responder answers a hit test in place of the child under the point and keeps
    // that child, which gets a press held for a while without a drag (see OnIdle).
    void SetIsPreemptiveResponderToGetControlFromPoint(bool preemptive) { mPreemptiveResponder = preemptive; }
    bool IsPreemptiveResponderToGetControlFromPoint() const { return mPreemptiveResponder; }
    RCPtr<LControl> const& GetControlFromPointPreemptedChild() const { return mPreemptedChild; }

    // A press: focus, the button's hook, "NID_MOUSE_DOWN", then the capture.
    TQResult OnMouseDown(RCPtr<LMouseButtonParam> const& record) override;
    // A release: the button's hook, "NID_MOUSE_UP", the capture released when no button is held
    // any more, then the click when the press was on this control and the mouse still is.
    TQResult OnMouseUp(RCPtr<LMouseButtonParam> const& record) override;
    // A move: a held button past the minimum drag delta starts a drag; the hook, "NID_MOUSE_MOVE".
    TQResult OnMouseMove(RCPtr<LPointWithModifiersParam> const& record) override;
    // The wheel record's point is in window coordinates. An unhandled turn bubbles to the first
    // ancestor that handles it, and from a topmost control to the control beneath it.
    TQResult OnMouseWheel(RCPtr<LMouseWheelParam> const& record) override;
    TQResult OnMouseHWheel(RCPtr<LMouseWheelParam> const& record) override;
    virtual TQResult OnMouseClick(RCPtr<LMouseButtonParam> const& record);
    virtual TQResult OnLeftClick(RCPtr<LMouseButtonParam> const& record);
    virtual TQResult OnMiddleClick(RCPtr<LMouseButtonParam> const& record);
    virtual TQResult OnRightClick(RCPtr<LMouseButtonParam> const& record);
    // A press on a child that cannot take the focus: the nearest focusable ancestor takes it.
    virtual TQResult OnNonFocusableChildMouseDown(ConstRCPtr<LControl> const& child);

    // Takes the mouse capture for a held button (0: capture without a drag) pressed at `point`
    // (own coordinates). 1 when the control cannot accept input, already holds the capture, or
    // the window does not see the button held.
    TQResult SetMouseCapture(MouseButton button, PointT<long> point) override;
    // 1 without capture; otherwise the window's answer.
    TQResult ReleaseMouseCapture() override;
    bool IsMouseCaptured() const { return mMouseCaptured; }
    // The distance a held button must move before a drag starts; Result::InvalidArgument below 0.
    TQResult SetMinDragDelta(int delta);
    bool IsLeftMouseDragable() const { return mMouseDragable[0]; }
    bool IsMiddleMouseDragable() const { return mMouseDragable[1]; }
    bool IsRightMouseDragable() const { return mMouseDragable[2]; }
    bool IsLeftMouseDragging() const { return mMouseDragging[0]; }
    bool IsLeftDragging() const { return mMouseDragging[0]; }

    // The control's own cursor, shown while the mouse is over it (0: none). 1 when unchanged.
    TQResult SetMouseCursor(unsigned long cursor);
    bool HasMouseCursor() const { return mMouseCursor != 0; }
    // Shows the control's cursor (the default one without) and returns the cursor it replaced.
    unsigned long ActivateMouseCursor();

    // ---- Value and range, client scrolling, tool tips and idle work ----

    // 0 linear, 1 logarithmic.
    enum RangeType { kRangeLinear = 0, kRangeLogarithmic = 1 };

    double GetValue() const { return mValue; }
    // Result::InvalidArgument, the range kept, for an unknown type, a logarithmic bound not
    // above 0, or a range with a ranged value that is not finite (a bound that is not, a span
    // or a logarithmic ratio that overflows); the value is not touched.
    virtual TQResult SetRange(double minimum, double maximum, RangeType type);
    TQResult GetRange(double& minimum, double& maximum, RangeType& type) const;
    double GetRangedValueForValue(double value) const;
    // The ranged value is clamped into the range first; 0 for a range of equal bounds.
    double GetValueForRangedValue(double rangedValue) const;
    double GetRangedValue() const { return GetRangedValueForValue(mValue); }
    // Returns the ranged value now in force.
    double SetRangedValue(double rangedValue);

    // One coordinate (0 X, 1 Y) of the offset through the virtual form.
    TQResult SetClientScrollOffset(int dimension, double offset);
    bool IsScrollChangeInProgress() const { return mScrollChangeInProgress; }
    // The scroll offset changed; the base keeps an offscreen surface in step (ControlPainting.cpp).
    virtual void ProcessScrollOffsetChange(PointT<double> const& oldOffset, PointT<double> const& newOffset);
    // Scrolls dimension d at a speed (pixels per second, signed) between the limits on every
    // idle call; a call while running steers it. The target control, when given, is dragged on
    // with the content. 0.
    TQResult EnableAutoScroll(int dimension, double speed, double maximum, double minimum,
                              RCPtr<LControl> const& target);
    // 0, or 1 when no auto-scroll was running.
    TQResult DisableAutoScroll(int dimension);
    bool IsAutoScrollInProgress(int dimension) const;
    // The auto-scroll started by a fling: it slows down one second after the release.
    void SetAutoScrollDragRelease(int dimension, unsigned long releaseTime);

    // Counted requests for idle calls: the control is registered for the root window's
    // "NID_IDLE" exactly while the count is above 0 and it has a root window. RequestIdle
    // returns a failed registration (and resets the count to 0).
    TQResult RequestIdle();
    TQResult ReleaseIdle();
    long GetIdleRequestCount() const { return mIdleRequestCount; }
    NotificationHandlerResultCode OnIdle(RCPtr<LNotificationDistributor> const& distributor,
                                         ConstRCPtr<LNotification> const& notification);
    // The end of every idle call; nothing here.
    virtual void ProcessIdle() {}

    // The tool tip: a "toolTip" control of the skin created under this control; 0.
    virtual TQResult ShowTooltip(bool show);
    void SetUseParentTooltip(bool use) { mUseParentToolTip = use; }
    // This control, or for an empty own text with the parent's tool tip in use, the parent's source.
    RCPtr<LControl> GetTooltipSource();

    // ---- Skin, looks, fonts and text ----

    ConstRCPtr<LControlDescriptor> const& GetControlDescriptor() const { return mDescriptor; }
    RCPtr<LLayoutDescriptor> const& GetLayoutDescriptor() const { return mLayout; }
    // True when the create parameters hold "DEFER_CREATE" with the value true.
    static bool IsDeferedCreate(ConstRCPtr<LControlDescriptor> const& descriptor);

    // A valid index gives that slot (maybe null); any other the first shown look, else the
    // first look, else the shared null.
    RCPtr<LLook> const& GetLook(int index);
    ConstRCPtr<LLook> GetLook(int index) const;
    unsigned long GetLookCount() const { return mLooks.GetCount(); }
    bool HasLookAt(unsigned long index) const;
    // The first shown look, or -1.
    long GetActiveLookIndex() const;
    // Result::InvalidArgument for an index without alpha; alphas outside 0..1 are ignored.
    TQResult SetLookAlpha(unsigned long index, float alpha, bool exclusive);
    float GetLookAlpha(unsigned long index) const;
    bool IsLookVisible(unsigned long index) const { return GetLookAlpha(index) > 0.0f; }
    TQResult SetLookClippingRegion(unsigned long index, CRgnLight const& region);
    TQResult ClearLookClippingRegion(unsigned long index);
    void ClearAllLooksClippingRegion();
    TQResult ComplementLookClippingRegion(unsigned long a, unsigned long b);
    TQResult SetTextForegroundPart(ConstRCPtr<LVisualPart> const& part, int lookIndex);
    TQResult SetOverlayImage(ConstRCPtr<LBitmap> const& bitmap, LBitmap::ResizeType resizeType, unsigned long lookIndex,
                             bool replacesClientPart);

    // A font from its parts over the base font (the parent's or the application's); a size
    // above 0 with sizeIsRelative is a factor. Result::Fail when no font results.
    TQResult SetFont(StringT<> const& name, float size, LFont::FontStyle style, bool sizeIsRelative);
    // Result::InvalidArgument for null; 1 for the font in use.
    TQResult SetFont(ConstRCPtr<LFont> const& font);
    ConstRCPtr<LFont> const& GetFont() const { return mFont; }
    // 1 when the text changed, 0 when it was equal.
    TQResult SetControlText(StringT<> const& text, bool recalculateRect);
    StringT<> const& GetControlText() const { return mControlText; }
    bool IsControlTextCropped() const;

    // ---- Geometry ----

    RectT<double> const& GetRect() const { return mRect; }
    SizeT<double> GetSize() const { return mRect.GetSize(); }
    PointT<double> GetPosition() const { return mRect.GetLocation(); }
    int GetZOrder() const;
    PointT<double> const& GetClientScrollOffset() const { return mClientScrollOffset; }
    // The client rectangle of that look; (0, 0, size) without it.
    RectT<double> GetClientRect(int lookIndex) const;
    // The position in the root window's coordinates.
    PointT<double> GetPositionRootCoordinates() const;

    // 0 changed, 1 unchanged, Result::Fail without layout or window.
    TQResult CalculateControlRect();
    // 0 or 1 (unchanged).
    TQResult SetRectInternal(PointT<double> const& position, SizeT<double> const& size);
    // 0 when the layout now holds exactly what was given, else 1.
    TQResult SetLayout(int dimension, LayoutPosition const& position, LayoutSize const& size);
    TQResult SetLayout(LayoutPosition const& positionX, LayoutSize const& sizeX, LayoutPosition const& positionY,
                       LayoutSize const& sizeY);
    TQResult GetLayout(int dimension, LayoutPosition& position, LayoutSize& size) const;
    TQResult SetMinMaxSize(int dimension, LayoutMinMaxSize const& min, LayoutMinMaxSize const& max);
    TQResult GetMinMaxSize(int dimension, LayoutMinMaxSize& min, LayoutMinMaxSize& max) const;
    // The size the minimum rules give; the control is resized (and restored) to find out.
    SizeT<double> GetCurrentMinSize();
    // The "Self" maximums (0 for none or a maximum that names a control).
    SizeT<double> GetCurrentMaxSize() const;
    bool IsDocked(int type) const;
    // The bounds of the children docked in neither dimension; with none, the edges
    // (2147483647, 2147483647, -2147483648, -2147483648), which callers must test for.
    RectT<double> CalcNotDockedChildrenRect() const;
    PointT<double> GetPositionInParentOuterCoordinates() const;
    PointT<double> GetParentToChildOuterCoordOffset() const { return GetPositionInParentOuterCoordinates(); }
    RectT<double> GetParentRectSelfOuterCoordinates() const;
    // Moves a point given in other's coordinates into this control's.
    void ConvertCoordinates(ConstRCPtr<LControl> const& other, PointT<double>& point) const;
    TQResult GetClientToWindowOffset(PointT<double>& offset) const;
    TQResult GetWindowToClientOffset(PointT<double>& offset) const;
    TQResult ClientRectToWindowRect(RectT<double> const& in, RectT<double>& out) const;
    TQResult WindowRectToClientRect(RectT<double> const& in, RectT<double>& out) const;

    // The rectangle a layout gives under a parent, or (for a top control, null parent) in a
    // parent rectangle of the screen, a root size and a mouse point, all in window
    // coordinates. Result::InvalidArgument for a null layout.
    static TQResult CalculateControlRect(ConstRCPtr<LLayoutDescriptor> const& layout,
                                         ConstRCPtr<LControl> const& parent, RectT<double> const& parentRect,
                                         SizeT<double> const& rootSize, PointT<double> const& mousePoint,
                                         RectT<double>& result);
    // The control's own minimum and maximum rules on a computed position and size: 0
    // unchanged, 1 changed, Result::Fail when the anchor does not allow the change.
    TQResult CheckControlRectMin(PointT<double>& position, SizeT<double>& size) const;
    TQResult CheckControlRectMax(PointT<double>& position, SizeT<double>& size) const;

    // ---- Painting and invalidation (ControlPainting.cpp) ----
    // A control draws where the dirty region (window coordinates) meets it, within the
    // renderer's clip, with the origin at its parent's client area: its looks' client parts,
    // then their non-client parts, its dynamic content per dirty rectangle, its label texts and
    // clipped children, and the content drawn after the children. Children that do not clip to
    // it go to `topmost`, which the root window draws last. `asTopmost`: the root window draws
    // the control as a topmost one; Result::InvalidArgument when that contradicts its clip flag.
    virtual TQResult Draw(RCPtr<LRenderer> const& renderer, CRgnLight const& dirty, RCPtrArray<LControl>& topmost,
                          bool asTopmost);
    // Content that is not a look, drawn once per dirty rectangle and clipped to it, before and
    // after the children; nothing here.
    virtual TQResult DrawDynamicContent(RCPtr<LRenderer> const&) { return Result::OK; }
    virtual TQResult DrawDynamicContentPostChildren(RCPtr<LRenderer> const&) { return Result::OK; }
    // Appends the descendants that do not clip (and the control itself with includeSelf);
    // visibleOnly skips invisible ones and what lies below them. The number appended.
    unsigned long GetTopmostChildren(RCPtrArray<LControl>& out, bool visibleOnly, bool includeSelf);
    // The step of InvalidateRect that climbs the tree: the same area in window coordinates and
    // in the control's own, clipped on the way where `clip` asks it.
    virtual TQResult InvalidateRect(RectT<double> const& windowRect, bool clip, RectT<double> const& localRect);
    float GetControlAlpha() const { return mControlAlpha; }
    // The label text moves with the client scroll offset.
    void SetControlTextScrollsWithControl(bool scrolls) { mControlTextScrollsWithControl = scrolls; }

    // An offscreen surface keeps the drawn children while the client area scrolls: a scroll
    // shifts the surface and only the newly exposed part is drawn again. Children docked in a
    // dimension are drawn straight into the window. Enabling needs an offscreen context of the
    // window's renderer large enough for the client area: Result::Fail otherwise, and the
    // surface stays off. 1 when nothing changes.
    TQResult EnableOffscreenRendering(bool enable);
    bool IsOffscreenRenderingEnabled() const { return mOffscreen.enabled; }
    // The surface follows a new client size, or switches off when it no longer fits.
    void UpdateOffscreenSurfaceRect();
    void TriggerOffscreenSurfaceRectUpdate() { UpdateOffscreenSurfaceRect(); }
    // The area the surface covers: the client size at the scroll offset.
    virtual RectT<double> CalculateOffscreenSurfaceRectScrollOffsetCoord() const;
    RectT<long> GetExposedClientRectScrollOffsetCoord() const;

    // ---- Drag and drop (ControlDragDrop.cpp) ----
    // A left drag moves, resizes or scrolls the control itself, as its drag type says; a
    // subclass sets the type, as a rule when the left drag bits of its conditions change. The
    // operations reach the parent throughout: a control without one keeps drag type 0.

    // What a left drag does.
    using DragType = int;
    static constexpr DragType kDragNone = 0;
    // The control follows the mouse above the parent's scrolling; the controls under the mouse
    // are asked whether they take it as a drop.
    static constexpr DragType kDragMoveWithDrop = 1;
    static constexpr DragType kDragMove = 2;
    // And the parent scrolls while the grabbed point is near its edges.
    static constexpr DragType kDragMoveScrollingParent = 3;
    static constexpr DragType kDragResize = 4;
    static constexpr DragType kDragResizeScrollingParent = 5;
    // The mouse moves the control's own client scroll offset; the release may fling it.
    static constexpr DragType kDragContentScroll = 6;
    // Bits: the dimensions moved (types 1 to 3; type 6 takes X, Y or both as a whole value),
    // the edges dragged (types 4 and 5; of two edges of a dimension the right or bottom one
    // wins), and where a drop target may scroll: right edge towards larger X, left edge towards
    // smaller X, top edge towards smaller Y, bottom edge towards larger Y.
    using DragDirection = int;
    static constexpr DragDirection kDragX = 0x1;
    static constexpr DragDirection kDragY = 0x2;
    static constexpr DragDirection kDragRightEdge = 0x4;
    static constexpr DragDirection kDragLeftEdge = 0x8;
    static constexpr DragDirection kDragTopEdge = 0x10;
    static constexpr DragDirection kDragBottomEdge = 0x20;
    // The width in pixels of the zone along the parent's edges in which types 3 and 5 scroll it.
    static constexpr int DRAG_SCROLL_OFFSET_MAX = 30;

    // 0.
    virtual TQResult SetDragType(DragType type, DragDirection direction);
    DragType GetDragType() const { return mDragType; }
    DragDirection GetDragDirection() const { return mDragDirection; }
    // Restarts the drag from where the control is now (splitters call it from ProcessDragMove).
    virtual void ReInitDrag();
    // A move while the left button drags; the point is in the control's coordinates.
    virtual void OnDragMove(RCPtr<LPointWithModifiersParam> const& record);
    // The end of every OnDragMove; nothing here.
    virtual void ProcessDragMove(RCPtr<LPointWithModifiersParam> const&) {}
    // The control that takes `dragged` at a point (root coordinates): the first of this
    // control and its ancestors that is a drop target, where a topmost control that is none
    // hands the search to the control under it in the window; null when none.
    virtual RCPtr<LControl> GetDropTarget(RCPtr<LControl> const& dragged, PointT<double> const& rootPoint) const;
    virtual bool IsDropTarget(RCPtr<LControl> const&) const { return false; }
    // The edge bits of the directions in which this drop target scrolls while `dragged` is
    // over it; none here.
    virtual unsigned long GetDropTargetScrollableDirections(RCPtr<LControl> const&) const { return 0; }
    // The lowest (left, top) and highest (right, bottom) client scroll offsets this control may
    // reach while `dragged` is dragged over it or by it: from 0 up without a practical maximum.
    virtual RectT<double> GetDragOverScrollableLimits(RCPtr<LControl> const& dragged) const;
    // (0, 0) and the size of the client rectangle over all looks.
    virtual RectT<double> GetScrollableRect() const;
    // May shrink or move the rectangle (parent's content coordinates) in which the grabbed
    // point moves; unchanged here.
    virtual void GetDragLimitRect(RectT<double>&) const {}
    // A dragged control entered, moved over (pointer in root coordinates) and left this drop
    // target; nothing here.
    virtual void OnDropIn(RCPtr<LControl> const&) {}
    virtual void OnDropOver(RCPtr<LControl> const&, PointT<double> const&) {}
    virtual void OnDropOut(RCPtr<LControl> const&) {}
    // A dragged control was released over this drop target: 0 when it takes it, Result::Fail
    // (refused) here. Nothing follows from a refusal.
    virtual TQResult AcceptDrop(RCPtr<LControl> const& dragged);
    // The movement of the grabbed point since the press (parent's content coordinates), as the
    // last move of a drag of types 2 to 6 applied it.
    PointT<double> const& GetLastDragOffset() const { return mLastDragOffset; }

protected:
    LControl(RCPtr<LControl> const& parent, StringT<> const& name);

    // The control's own handler table, made by Initialize; subclasses map their handlers there.
    RCPtr<LNotificationHandler<LControl>> const& GetNotificationHandler() const { return mNotificationHandler; }

    // Called with the updated record before any condition notification is sent.
    virtual void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) { (void)conditions; }
    // Left dragging started and ended; called only with a drag type other than 0.
    virtual void OnDragBegin();
    virtual void OnDragEnd();

    // Mouse hooks: nothing here. The wheel hooks answer 1 (not handled).
    virtual void ProcessLeftMouseDown(RCPtr<LMouseButtonParam> const&) {}
    virtual void ProcessLeftMouseUp(RCPtr<LMouseButtonParam> const&) {}
    virtual void ProcessMiddleMouseDown(RCPtr<LMouseButtonParam> const&) {}
    virtual void ProcessMiddleMouseUp(RCPtr<LMouseButtonParam> const&) {}
    virtual void ProcessRightMouseDown(RCPtr<LMouseButtonParam> const&) {}
    virtual void ProcessRightMouseUp(RCPtr<LMouseButtonParam> const&) {}
    virtual void ProcessMouseMove(RCPtr<LPointWithModifiersParam> const&) {}
    virtual TQResult ProcessMouseWheel(RCPtr<LMouseWheelParam> const&) { return 1; }
    virtual TQResult ProcessMouseHWheel(RCPtr<LMouseWheelParam> const&) { return 1; }
    virtual void ProcessLeftClick(RCPtr<LMouseButtonParam> const&) {}
    virtual void ProcessMiddleClick(RCPtr<LMouseButtonParam> const&) {}
    virtual void ProcessRightClick(RCPtr<LMouseButtonParam> const&) {}
    // The popup of a context menu, its menu set, before it opens.
    virtual void ProcessContextMenuOpening(RCPtr<LControl> const& popup) { (void)popup; }

private:
    friend class ChildControlList;

    // The id under which keys are offered to siblings, and to a control's own hot keys.
    static constexpr char const* kSiblingKeyID = ControlNotifications::kSiblingKey;

    // Sets the child-layout flag for a scope: a child's rectangle change does not recompute
    // the control meanwhile.
    class ChildLayoutScope {
    public:
        explicit ChildLayoutScope(LControl& control) : mControl(control) { mControl.mChildLayoutInProgress = true; }
        ~ChildLayoutScope() { mControl.mChildLayoutInProgress = false; }
        ChildLayoutScope(ChildLayoutScope const&) = delete;
        ChildLayoutScope& operator=(ChildLayoutScope const&) = delete;

    private:
        LControl& mControl;
    };

    // Remembers the three inherited parts of the last SetFont from parts.
    struct FontInheritance {
        bool name = false;
        bool size = false;
        bool style = false;
    };

    RCPtr<LControl> Self() { return RCPtr<LControl>(this); }
    // The base of SetFont: the parent's font when inherited, else the application's.
    ConstRCPtr<LFont> GetBaseFont() const;
    TQResult RecalculateForNewText();
    void ApplyNotFocusableParameter();
    bool CreateParameterIsTrue(char const* id, bool& value) const;
    void ApplyLooks(ConstRCPtr<LControlDescriptor> const& descriptor);
    void LetGoOfChildrenNotNamedBy(LControlDescriptor const& descriptor);
    void ReskinChildren(ConstRCPtr<LControlDescriptor> const& descriptor, RCPtrArray<LControl>& removed);
    void KeepRootWindowRect();
    // The window a top control's layout is calculated in; null when there is none.
    RCPtr<LRootWindow> WindowToMeasureAgainst() const;
    void FillRootWindow();
    // Minimum and maximum rules that name a child (or "Children").
    RectT<double> NamedReferenceRect(StringT<> const& name, int dimension, PointT<double> const& position, float anchor,
                                     bool forMaximum, bool& skip) const;
    RectT<double> ChildRectAt(ConstRCPtr<LControl> const& child, PointT<double> const& position, int dimension,
                              bool withDockingMove) const;
    double NonClientExtent(int dimension) const;
    TQResult CheckSelfMinimum(int dimension, double& minimum, SizeT<double> const& size) const;
    void RecomputeFollowingSiblings();
    // Recomputes the children from `first` on, each once, in insertion order, in one loop: a
    // chain of siblings placed after one another is laid out without one nested call per link.
    // Only the outermost call walks; one made while the walk runs only moves it back to
    // `first` when it has gone past it. A child the walk changes ends its change (the parent
    // told, the new area painted) after the walk, the last changed first, as a change that
    // carried the chain on itself would: by then every later sibling has its place.
    // Client code run on the way may add or remove children: the walk goes on after the child
    // it recomputed, wherever that child now is, and not after an index that no longer names it.
    void RecomputeChildrenFrom(unsigned long first);
    // Where the walk goes on after the child it recomputed at `position`, whose follower then
    // was `following`: after that child; when it was removed, at its follower, else where it
    // was; and back at an earlier child that a change on the way asked for.
    unsigned long WalkPositionAfter(unsigned long position, RCPtr<LControl> const& following);
    // A recomputation from `first` asked for while the walk runs.
    void AskWalkToRecomputeFrom(unsigned long first);
    // The steps of a rectangle change that follow the later siblings' recomputation.
    void FinishRectChange();
    // Whether this control or an ancestor is being measured by GetCurrentMinSize.
    bool IsMeasuringMinimum() const;

    // ---- Focus and keys (ControlFocus.cpp, ControlKeyboard.cpp) ----
    // The steps of SetFocus for a control that takes the focus itself, and for one that can
    // neither take nor contain it.
    TQResult TakeFocus();
    TQResult PassFocusToRootControl();
    void DropEmptiedFocusChain();
    RCPtr<LControl> GetEndFocusableChild(bool last);
    // Registers OnSiblingKey when the control has local hot keys and a parent.
    void RegisterForSiblingKeys();
    // To the parent's OnChildTabKey, or at the top to the window's.
    TQResult PassTabKeyUp(RCPtr<LKeyParam> const& key);
    TQResult OfferToGlobalHotKeys(KeyCode const& key);
    // Whether a step in tab order from one child to another passed the end of the order.
    bool WentRoundTabOrder(RCPtr<LControl> const& from, RCPtr<LControl> const& to, bool backwards) const;

    // ---- Painting (ControlPainting.cpp) ----
    // The offscreen surface. Its rectangle is in client coordinates moved by the scroll offset;
    // the dirty region is what must be drawn into it again, the valid region what it holds.
    struct OffscreenSurface {
        bool enabled = false;
        bool dockedChildrenDirect = true;
        RCPtr<LRenderContextInfo> context;
        SizeT<double> size;
        RectT<double> rect;
        CRgnLight dirty;
        CRgnLight valid;
    };
    // Which children a run of DrawChildControlsDirect draws.
    enum class ChildRun { NotDocked, DockedInOneDimension, DockedInBothDimensions };

    // Moves the surface's dirty parts that meet `rect` into `out`, in surface coordinates.
    void GetAndClearDirtyRegion(RectT<long> const& rect, CRgnLight& out);
    void ClearOffscreenDirtyRegions(RCPtr<LRenderer> const& renderer, CRgnLight const& region);
    // `rect` in client coordinates moved by the scroll offset; `alsoWindow` invalidates the
    // client area's part of it in the window too.
    void InvalidateRectOffscreen(RectT<double> const& rect, bool alsoWindow);
    void CopyFromOffscreenRenderContext(RCPtr<LRenderer> const& renderer, CRgnLight const& dirty);
    void DrawLooks(RCPtr<LRenderer> const& renderer, CRgnLight const& dirty, CRgnLight const& surfaceDirty,
                   RCPtrArray<LControl>& topmost);
    // Calls draw() under a clip of each dirty rectangle that meets the control's clip.
    template <class DrawStep>
    void ForEachDirtyRectangle(RCPtr<LRenderer> const& renderer, CRgnLight const& dirty, DrawStep draw);
    void DrawChildControlsDirect(RCPtr<LRenderer> const& renderer, CRgnLight const& dirty, unsigned long look,
                                 RCPtrArray<LControl>& topmost);
    void DrawChildControlsOffscreen(RCPtr<LRenderer> const& renderer, CRgnLight const& surfaceDirty,
                                    CRgnLight const& dirty, unsigned long look, RCPtrArray<LControl>& topmost);
    void CalcClipParamsForChildControlsRendering(bool offscreen, bool scrolls, unsigned long look,
                                                 ClipParameters& out) const;
    // Draws the run of children from `position` on (in Z order) and returns the position after it.
    unsigned long DrawChildRun(ChildRun run, RCPtr<LRenderer> const& renderer, CRgnLight const& dirty,
                               ClipParameters const& clip, unsigned long position, RCPtrArray<LControl>& topmost);
    bool BelongsToRun(LControl const& child, ChildRun run) const;
    void DropOffscreenSurface();
    // Places the surface over the client area; false when the context cannot hold it.
    bool PlaceOffscreenSurface();

    float mControlAlpha = 1.0f;
    bool mControlTextScrollsWithControl = false;
    OffscreenSurface mOffscreen;

    RCPtr<LNotificationHandler<LControl>> mNotificationHandler;
    StringT<> mName;
    ConstRCPtr<LControlDescriptor> mDescriptor;
    RCPtr<LLayoutDescriptor> mLayout;
    RectT<double> mRect;
    PointT<double> mClientScrollOffset;
    long mTopmostChildCount = 0;
    // Hit testing reads these with the rectangle for every child under a point (ControlHitTest.cpp).
    RCPtr<LControl> mPreemptedChild;
    bool mTransparentToHitTest = false;
    bool mPreemptiveResponder = false;
    RCPtr<LConditionsParam> mConditions;
    bool mHasFocus = false;
    bool mContainsFocus = false;
    double mValue = 0;
    RCPtrArray<LLook> mLooks;
    Array<float> mLookAlphas;
    RCPtr<LControl> mParent;
    RCPtr<LRootWindow> mRootWindow;
    RCPtr<LStringTable> mStringTable;
    bool mWantsTab = false;
    CHotKeyManager mLocalHotKeys;
    bool mNotFocusable = true;
    bool mIndependentlyFocusable = false;
    bool mFontInheritsFromParent = false;
    FontInheritance mFontInherited;
    bool mFontSizeIsRelative = false;
    float mFontSizeFactor = 0.0f;
    ConstRCPtr<LFont> mFont;
    StringT<> mControlText;
    StringT<> mToolTipText;
    bool mUseParentToolTip = false;
    // Made on first use; its reference to this control is a contained one.
    RCPtr<LMenuItemUpdater> mMenuItemUpdater;
    RCPtr<LMenuDescriptor> mContextMenu;
    bool mInitialized = false;
    bool mChildLayoutInProgress = false;
    // The walk of RecomputeChildrenFrom while it runs: the child it recomputes (held: client
    // code may take it out of the list), the earliest child asked for again while it does, and
    // the changed children whose changes it finishes afterwards.
    struct ChildRecompute {
        RCPtr<LControl> current;
        RCPtr<LControl> again;
        std::vector<RCPtr<LControl>>* changed = nullptr;
    };
    ChildRecompute mChildRecompute;
    long mIdleRequestCount = 0;
    RCPtrArray<LControl> mChildrenMarkedForUnparenting;
    RCPtr<LNotificationCenter> mNotificationCenter;
    std::unique_ptr<ChildControlList> mChildren;
    bool mPreRectChangePending = false;
    RectT<double> mClientRectBeforeChange;
    bool mMeasuringMinimum = false;
    // The top control's rectangle came from a window that is not its own (it was being built).
    bool mRectMeasuredInBorrowedWindow = false;

    // Conditions and hover. The capture and drag flags, read by the conditions, are kept by
    // the mouse and drag handling; a drag type of 0 means the control is not dragged itself.
    bool mMouseOver = false;
    bool mMouseCaptured = false;
    // Per button: left, middle, right.
    bool mMouseDragable[3] = {false, false, false};
    bool mMouseDragging[3] = {false, false, false};
    int mDragType = 0;
    bool mLogicalHover = false;
    // Mouse input and hit testing. The drag start point is in the parent's coordinates; the
    // times are milliseconds of the application clock.
    int mMinDragDelta = 1;
    // Where the last press, move or release on the control was, in its own coordinates; the
    // conditions record carries it.
    PointT<double> mLastMousePoint;
    PointT<double> mDragStartPoint;
    PointT<double> mLastDragOffset;
    RCPtr<LMouseButtonParam> mMouseDownRecord;
    unsigned long mCaptureTime = 0;
    // The current mouse event's time, and the one before it.
    unsigned long mMouseEventTime = 0;
    unsigned long mLastMouseEventTime = 0;
    double mFlingSpeed[2] = {0.0, 0.0};
    bool mStartingDrag = false;
    PointT<long> mPreemptedChildPoint;
    int mPreemptedChildZOrder = 0;
    // The idle request a pre-emptive responder's press holds until its capture ends.
    bool mPressHoldsIdleRequest = false;
    unsigned long mMouseCursor = 0;
    unsigned long mReplacedCursor = 0;
    // Value, range and scrolling.
    double mRangeMinimum = 0.0;
    double mRangeMaximum = 0.0;
    RangeType mRangeType = kRangeLinear;
    bool mScrollChangeInProgress = false;
    struct AutoScroll {
        bool running = false;
        double lastStepTime = 0.0;
        double speed = 0.0;
        double minimum = 0.0;
        double maximum = 0.0;
        RCPtr<LControl> target;
        bool dragRelease = false;
    };
    AutoScroll mAutoScroll[2];
    unsigned long mReleaseTime = 0;
    double mFlingDeceleration = 1000.0;

    void SendConditionNotifications(ControlConditions changed);
    // The mouse steps of a condition change (ControlMouse.cpp): the control's cursor on mouse-in
    // and mouse-out, and the control under the mouse found again when this one went away.
    void UpdateMouseCursorForConditions(ControlConditions former, ControlConditions now);
    void ReevaluateMouseInControl(ControlConditions former, ControlConditions now);
    // Hands a press held on a pre-emptive responder to the pre-empted child (an idle step).
    void HandOverPreemptedPress();
    TQResult OnMouseWheelImpl(RCPtr<LMouseWheelParam> const& record);
    TQResult SendMouseNotification(char const* id, RCPtr<LPointWithModifiersParam> const& record);
    void AutoScrollStep(int dimension, double now);
    // The dragged control goes on with its drag at the still mouse while the content scrolls under
    // it; held by value, since the drag may stop the auto-scroll that named it.
    void DragTargetWithScrolledContent(RCPtr<LControl> target);
    // The content moved under a mouse that did not: the window finds the control under it again.
    void FindControlUnderStillMouse();
    TQResult RegisterIdle(bool registering);
    TQResult RegisterIdle(RCPtr<LRootWindow> const& window, bool registering);
    // The idle work of the control and its descendants, on the window their tree now has or
    // is leaving: a control is subscribed only while its count is above 0 and it has a window.
    void RegisterIdleInSubtree(RCPtr<LRootWindow> const& window, bool registering);
    // The control and its descendants leave the window's tree (ControlTree.cpp): the window
    // lets go of what it routes to them, and the focus chain from the former parent up is
    // dropped.
    void LeaveWindow(RCPtr<LRootWindow> const& window, LControl* formerParent);
    // The last step of SetParent, with its results.
    TQResult AttachTo(LControl& parent);

    // ---- Drag and drop (ControlDragDrop.cpp) ----
    // A drag move's request to scroll the parent (or the drop target) in one dimension:
    // towards larger (+1) or smaller (-1) offsets, with the depth into the edge zone.
    struct DragScrollRequest {
        int towards = 0;
        double depth = 0.0;
    };
    using DragScrollRequests = DragScrollRequest[2];

    void NoteDragStartPlace();
    void NoteDragStartLayout();
    void PinToVisibleParentArea();
    void LimitDragOffset(LControl& parent, PointT<double> const& point, PointT<double>& offset,
                         DragScrollRequests& requests);
    void KeepSizeOfOnePixel(PointT<double>& lowest, PointT<double>& highest) const;
    void RequestParentScroll(LControl& parent, PointT<double> const& point, PointT<double> const& offset,
                             RectT<double> const& scrollRect, RectT<double> const& limitRect,
                             DragScrollRequests& requests);
    double DraggedLayoutPosition(LControl const& parent, LayoutPosition const& position, int dimension,
                                 PointT<double> const& offset) const;
    void MoveByDragOffset(LControl const& parent, PointT<double> const& offset);
    void ResizeByDragOffset(LControl const& parent, PointT<double> const& offset);
    void ScrollContentByDragOffset(LControl const& parent, PointT<double> const& offset);
    void TrackDropTarget(PointT<double> const& rootPoint, DragScrollRequests& requests);
    void RequestDropTargetScroll(LControl const& target, PointT<double> const& targetPoint,
                                 DragScrollRequests& requests);
    void AutoScrollForDrag(LControl& scrollTarget, DragScrollRequests const& requests);
    // The release of a content-scroll drag that moved fast enough lets the content run on.
    void FlingContent();
    // The release of the last button held lets go of the capture: the one end of a drag that
    // may drop. Any other release of the capture ends a drag as a cancelled one.
    TQResult ReleaseMouseCaptureAtRelease();
    // Whether the drag ending now drops on the target.
    bool DropsOn(LControl& target);

    DragDirection mDragDirection = 0;
    SizeT<double> mDragStartSize;
    PointT<double> mParentScrollOffsetAtDragStart;
    // The absolute parts of the layout's position and size in X and Y when the drag began.
    double mDragStartLayoutPosition[2] = {0.0, 0.0};
    double mDragStartLayoutSize[2] = {0.0, 0.0};
    // Type 1: the layout's docked flags in X and Y, and whether the control was topmost.
    bool mDockedBeforeDrag[2] = {false, false};
    bool mTopmostBeforeDrag = false;
    RCPtr<LControl> mDropTarget;
    // Set while the release lets go of the capture.
    bool mReleasingMouse = false;
};

}  // namespace TQ

#include "TQFramework/ControlBase/ControlChildList.h"
