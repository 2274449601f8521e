/*
 * Runs a menu bar of combo-menu titles. Fixed titles come from the skin; dynamic titles come from
 * a template descriptor and named strings and follow the fixed ones. Outside Windows, a mirror
 * copies the titles into the system menu bar. Initialize counts the fixed titles and picks the
 * template, and dynamic positions are counted from that fixed count. Inserting appends a title and
 * shifts captions, descriptors and names one place to open a slot. Item states pass through the
 * attached updater, and changed states are copied to the mirror.
 */
#include "TQFramework/Controls/MainMenu.h"

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/Controls/MainMenuTitles.h"
#include "TQFramework/System/MenuActivationParam.h"

#if !defined(_WIN32)
#include "TQFramework/Controls/MainMenuMirror.h"
#endif

namespace TQ {

LMainMenu::LMainMenu(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

LMainMenu::~LMainMenu() = default;

// ---- Creation ----

TQResult LMainMenu::Initialize()
{
    TQResult const result = LControl::Initialize();
    SetNotFocusable(true);
    // Walking backwards keeps lower indices valid when the template child is unparented. A child
    // named as the template always sets mTemplate; without one, the highest-indexed title does.
    for (unsigned long i = GetChildCount(); i-- > 0;) {
        RCPtr<LComboMenu> const title = RCPtr<LComboMenu>::Downcast(GetChildAt(i));
        if (!title)
            continue;
        if (title->GetName() == TEMPLATE_MENU_NAME) {
            mTemplate = title->GetControlDescriptor();
            title->UnParent();
            // Lets NewTitleLayout place the first dynamic title where the template child was.
            mHasTemplateChild = true;
            continue;
        }
        title->SetIsIndependentlyFocusable(true);
        // Every fixed title uses the bar's own updater, so item states go through
        // UpdateMenuItemState below.
        title->AttachMenuItemUpdater(OwnUpdater());
        ++mFixedMenuCount;
        if (!mTemplate)
            mTemplate = title->GetControlDescriptor();
    }
    CollectDynamicTitles();
    return result;
}

void LMainMenu::CollectDynamicTitles()
{
    ConstRCPtr<LStringTable> const table = GetStringTable();
    if (!table)
        return;
    LStringTable::StringPairs entries;
    table->GetStringsThatBeginWith(MainMenuTitles::kLabelPrefix, entries);
    LStringTable::StringPairs definitions;
    table->GetStringsThatBeginWith(LMenuDescriptor::kContextMenuPrefix, definitions);
    RCPtrArray<LMenuDescriptor> menus;
    LMenuDescriptor::ParseContextMenuDefinitions(definitions, menus);
    Array<StringT<>> labels;
    // Label i pairs with parsed menu i. Position i always equals the current dynamic count, so the
    // name looked up is empty and each title is appended at the end.
    if (!MainMenuTitles::Collect(entries, menus.GetCount(), labels))
        return;
    for (unsigned long i = 0; i < labels.GetCount(); ++i)
        InsertDynamicMenu(i, labels.GetAt(i), labels.GetAt(i), ConstRCPtr<LMenuDescriptor>(menus.GetAt(i)));
}

ConstRCPtr<LMenuItemUpdater> LMainMenu::OwnUpdater()
{
    // Creates the updater on first use.
    return ConstRCPtr<LMenuItemUpdater>(GetOrCreateMenuItemUpdater());
}

// ---- Titles ----

unsigned long LMainMenu::GetMenuCount() const
{
    unsigned long count = 0;
    for (unsigned long i = 0; i < GetChildCount(); ++i)
        count += !!ConstRCPtr<LComboMenu>::Downcast(GetChildAt(i)) ? 1 : 0;
    return count;
}

RCPtr<LComboMenu> LMainMenu::GetMenuAt(unsigned long index) const
{
    LMainMenu& self = const_cast<LMainMenu&>(*this);
    for (unsigned long i = 0; i < self.GetChildCount(); ++i) {
        RCPtr<LComboMenu> const title = RCPtr<LComboMenu>::Downcast(self.GetChildAt(i));
        // The index counts down only on titles, so it returns the index-th title in child order,
        // or null when too large.
        if (!!title && index-- == 0)
            return title;
    }
    return RCPtr<LComboMenu>();
}

long LMainMenu::GetMenuIndex(StringT<> const& name) const
{
    // Searching from the end means a repeated name gives its last title.
    for (unsigned long i = GetMenuCount(); i-- > 0;) {
        if (GetMenuAt(i)->GetName() == name)
            return static_cast<long>(i);
    }
    return -1;
}

long LMainMenu::GetDynamicMenuPosition(StringT<> const& name) const
{
    long const index = GetMenuIndex(name);
    // Both fixed titles and unknown names give -1, e.g. with 2 fixed titles, menu index 4 is
    // dynamic position 2.
    return index < static_cast<long>(mFixedMenuCount) ? -1 : index - static_cast<long>(mFixedMenuCount);
}

StringT<> LMainMenu::GetDynamicMenuName(unsigned long position) const
{
    RCPtr<LComboMenu> const title = GetMenuAt(mFixedMenuCount + position);
    return !title ? StringT<>() : title->GetName();
}

RCPtr<LLayoutDescriptor> LMainMenu::NewTitleLayout() const
{
    RCPtr<LLayoutDescriptor> const layout = mTemplate->GetLayoutDescriptor()->Clone();
    // The first dynamic title keeps the template child's place. Any other title is anchored by its
    // near edge (0) to the last title's far edge (1), with no gap.
    bool const keepsTemplatePlace = GetDynamicMenuCount() == 0 && mHasTemplateChild;
    RCPtr<LComboMenu> const last = GetMenuCount() == 0 ? RCPtr<LComboMenu>() : GetMenuAt(GetMenuCount() - 1);
    if (!keepsTemplatePlace && !!last) {
        LayoutPosition& position = layout->position[0];
        position.anchor = 0.0f;
        position.reference = LayoutPosition::kSibling;
        position.referenceName = last->GetName();
        position.relative = 1.0f;
        position.absolute = 0.0;
    }
    return layout;
}

TQResult LMainMenu::AppendComboMenu(StringT<> const& name)
{
    // A duplicate child name is refused.
    if (!!GetChild(name))
        return Result::InvalidArgument;
    LFrameworkApp* const app = GetTheApp();
    if (!mTemplate || !mTemplate->GetLayoutDescriptor() || !app || !app->GetControlFactory())
        return Result::Fail;
    LControlFactory const& factory = *app->GetControlFactory();
    ConstRCPtr<LControlDescriptor> const descriptor =
        factory.GetControlDescriptorWithLayout(mTemplate, NewTitleLayout(), name);
    RCPtr<LComboMenu> const title =
        RCPtr<LComboMenu>::Downcast(factory.CreateControl(descriptor, RCPtr<LControl>(this)));
    if (!title)
        return Result::Fail;
    title->SetIsIndependentlyFocusable(true);
    title->AttachMenuItemUpdater(OwnUpdater());
    // Without a window yet, ProcessRootWindowAquired gives the titles their queue later.
    if (RCPtr<LRootWindow> const window = GetRootWindow(); !!window)
        title->SetNotificationQueue(RCPtr<LNotificationQueue>(window));
    return Result::OK;
}

TQResult LMainMenu::InsertDynamicMenu(unsigned long position, StringT<> const& name, StringT<> const& label,
                                      ConstRCPtr<LMenuDescriptor> const& menu)
{
    if (position > GetDynamicMenuCount())
        return Result::InvalidArgument;
    return InsertDynamicMenu(GetDynamicMenuName(position), name, label, menu);
}

TQResult LMainMenu::InsertDynamicMenu(StringT<> const& beforeName, StringT<> const& name, StringT<> const& label,
                                      ConstRCPtr<LMenuDescriptor> const& menu)
{
    // An empty beforeName appends at the end.
    unsigned long target = GetMenuCount();
    if (!beforeName.IsEmpty()) {
        long const before = GetDynamicMenuPosition(beforeName);
        if (before < 0)
            return Result::InvalidArgument;
        target = static_cast<unsigned long>(before) + mFixedMenuCount;
    }
    TQResult const appended = AppendComboMenu(name);
    if (Result::Failed(appended))
        return appended;
    // E.g. with 2 fixed titles and dynamic A and B, inserting X before A gives target 2. The new
    // title at 4 takes B's content and name, then the title at 3 takes A's, and the title at 2
    // becomes X. The outgoing title is renamed with "_" before the next one takes its name, so no
    // two titles share a name at any step.
    for (unsigned long k = GetMenuCount() - 1; k > target; --k) {
        RCPtr<LComboMenu> const to = GetMenuAt(k);
        RCPtr<LComboMenu> const from = GetMenuAt(k - 1);
        // A source with no descriptor leaves the destination's own in place.
        if (ConstRCPtr<LMenuDescriptor> const moved = from->GetMenuDescriptor(); !!moved)
            to->SetMenuDescriptor(moved);
        to->SetControlText(from->GetControlText());
        StringT<> const movedName = from->GetName();
        from->SetName(movedName + StringT<>("_"));
        to->SetName(movedName);
    }
    RCPtr<LComboMenu> const title = GetMenuAt(target);
    title->SetControlText(label);
    if (!!menu)
        title->SetMenuDescriptor(menu);
    title->SetName(name);
    RebuildMirror();
    // The new title's dynamic position is returned as the result.
    return static_cast<TQResult>(target - mFixedMenuCount);
}

// ---- Skins ----

TQResult LMainMenu::SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor)
{
    // Cleared so that SetChildSkin takes the template from the new skin.
    mTemplate = ConstRCPtr<LControlDescriptor>();
    std::vector<DynamicTitle> dynamic;
    // The dynamic titles are recorded so they can be recreated after the base re-skin.
    for (unsigned long i = mFixedMenuCount; i < GetMenuCount(); ++i) {
        RCPtr<LComboMenu> const title = GetMenuAt(i);
        dynamic.push_back({title->GetMenuDescriptor(), title->GetControlText(), title->GetName()});
    }
#if !defined(_WIN32)
    // The mirror is off during the re-skin and restored afterwards, which rebuilds it from the new
    // titles.
    bool const mirrored = mSyncToMenuBar;
    SetSyncToMacMenuBar(false);
#endif
    TQResult const result = LControl::SetSkin(descriptor);
    // The base re-skins a live control without showing any of its new looks; the bar has one.
    if (IsInitialized() && GetActiveLookIndex() < 0)
        SetActiveLook(0, true);
    // The titles are recreated in their old order first, then given back their descriptors and
    // captions by name.
    for (DynamicTitle const& title : dynamic)
        AppendComboMenu(title.name);
    for (DynamicTitle const& recorded : dynamic) {
        // A title whose append failed gives index -1, which turns into an index past every title,
        // so GetMenuAt returns null and it is skipped.
        RCPtr<LComboMenu> const title = GetMenuAt(static_cast<unsigned long>(GetMenuIndex(recorded.name)));
        if (!title)
            continue;
        if (!!recorded.menu)
            title->SetMenuDescriptor(recorded.menu);
        title->SetControlText(recorded.caption);
    }
#if !defined(_WIN32)
    SetSyncToMacMenuBar(mirrored);
#endif
    return result;
}

TQResult LMainMenu::SetChildSkin(RCPtr<LControl> child, ConstRCPtr<LControlDescriptor> const& descriptor)
{
    if (!!child && !!descriptor) {
        TQResult const result = LControl::SetChildSkin(child, descriptor);
        // The first combo-menu skin becomes the template when none is set.
        if (!mTemplate && !!RCPtr<LComboMenu>::Downcast(child))
            mTemplate = descriptor;
        return result;
    }
    // A descriptor named as the template with no child still sets the template.
    if (!child && !!descriptor && descriptor->GetControlName() == TEMPLATE_MENU_NAME)
        mTemplate = descriptor;
    return Result::OK;
}

// ---- Window, focus, item states ----

void LMainMenu::ProcessRootWindowAquired()
{
    if (RCPtr<LRootWindow> const window = GetRootWindow(); !!window) {
        for (unsigned long i = 0; i < GetMenuCount(); ++i)
            GetMenuAt(i)->SetNotificationQueue(RCPtr<LNotificationQueue>(window));
    }
    // Mirroring turned on before the bar had a window found no system menu bar to build in.
    RebuildMirror();
    LControl::ProcessRootWindowAquired();
}

void LMainMenu::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    // Only focus arriving at the bar records the control focused before it, so edit commands go to
    // that control.
    if (!conditions || !conditions->RecievedContainsKeyboardFocus())
        return;
    RCPtr<LRootWindow> const window = GetRootWindow();
    mPreviouslyFocusedControl = !window ? RCPtr<LControl>() : window->GetPreviouslyFocusedControl();
}

RCPtr<LControl> LMainMenu::GetEditTarget()
{
    if (!!mPreviouslyFocusedControl && mPreviouslyFocusedControl->IsEditTarget())
        return mPreviouslyFocusedControl;
    return !GetParent() ? RCPtr<LControl>() : GetParent()->GetEditTarget();
}

bool LMainMenu::AttachMenuItemUpdater(ConstRCPtr<LMenuItemUpdater> const& updater)
{
    // Returns whether this updater was already the attached one.
    bool const same = mAttachedUpdater.Get() == updater.Get();
    mAttachedUpdater = updater;
    return same;
}

TQResult LMainMenu::UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const& menu, unsigned long index,
                                        StringT<> const& command, MenuItemState& state) const
{
    // Kept so that only a state the updater changed reaches the mirror.
    MenuItemState const incoming = state;
    // Without an updater the state stays as it came and the result is 1.
    TQResult const result =
        !mAttachedUpdater ? TQResult(1) : mAttachedUpdater->UpdateMenuItemState(menu, index, command, state);
#if !defined(_WIN32)
    if (mSyncToMenuBar && !!mMirror && state != incoming)
        mMirror->UpdateItem(menu, index, state);
#endif
    return result;
}

// ---- The system menu bar's mirror ----

#if !defined(_WIN32)

void LMainMenu::RebuildMirror()
{
    if (!mSyncToMenuBar)
        return;
    // Turning mirroring off and on rebuilds it from the current titles; nothing happens when it is
    // off.
    SetSyncToMacMenuBar(false);
    SetSyncToMacMenuBar(true);
}

TQResult LMainMenu::SetSyncToMacMenuBar(bool on)
{
    // An unchanged setting returns 1 and keeps the current mirror.
    if (on == mSyncToMenuBar)
        return 1;
    mSyncToMenuBar = on;
    if (!on) {
        mMirror.reset();
        return Result::OK;
    }
    ISystemMenuBar::Callbacks callbacks;
    // The callbacks hold this bar; the mirror they belong to is owned by the bar and released when
    // mirroring is turned off.
    callbacks.command = [this](int menuID, unsigned short item) { HandleMacMenuCommand(menuID, item); };
    callbacks.update = [this](int menuID) { HandleMacMenuUpdate(menuID); };
    mMirror = std::make_unique<MainMenuMirror>(ISystemMenuBar::Make(GetRootWindow(), std::move(callbacks)));
    std::vector<MainMenuMirror::Title> titles;
    for (unsigned long i = 0; i < GetMenuCount(); ++i) {
        RCPtr<LComboMenu> const title = GetMenuAt(i);
        titles.push_back({title->GetControlText(), title->GetMenuDescriptor()});
    }
    mMirror->Build(titles);
    return Result::OK;
}

TQResult LMainMenu::GetMacMenuForDescriptor(ConstRCPtr<LMenuDescriptor> const& menu, int& menuID) const
{
    // menuID is reset first, so it stays 0 on failure.
    menuID = 0;
    return !mMirror ? Result::Fail : mMirror->GetMenuForDescriptor(menu, menuID);
}

TQResult LMainMenu::GetDescriptorForMacMenu(int menuID, ConstRCPtr<LMenuDescriptor>& menu) const
{
    menu = ConstRCPtr<LMenuDescriptor>();
    return !mMirror ? Result::Fail : mMirror->GetDescriptorForMenu(menuID, menu);
}

void LMainMenu::HandleMacMenuCommand(int menuID, unsigned short item)
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    ConstRCPtr<LMenuDescriptor> menu;
    // Item numbers start at 1, so item 3 is descriptor item 2, and item 0 is ignored.
    if (!window || item == 0 || Result::Failed(GetDescriptorForMacMenu(menuID, menu)))
        return;
    unsigned long const index = item - 1u;
    ConstRCPtr<LMenuItemDescriptor> const chosen = menu->GetItemAt(index);
    if (!chosen)
        return;
    // The chosen item's command string is the notification id, sent synchronously through the
    // window with the menu and item index.
    LNotificationDistributor::SendSynchronous(
        RCPtr<LNotificationReceiver>(window->GetPostingReceiver()), chosen->GetCommand().CStr(),
        RCPtr<LRefCountedObject>(LMenuActivationParam::Create(menu, index)));
}

void LMainMenu::HandleMacMenuUpdate(int menuID)
{
    ConstRCPtr<LMenuDescriptor> menu;
    if (Result::Failed(GetDescriptorForMacMenu(menuID, menu)))
        return;
    // The pairs name the titles' own descriptors, whose states the update writes.
    RCPtr<LMenuDescriptor>(const_cast<LMenuDescriptor*>(menu.Get()))->UpdateItems(OwnUpdater());
}

#else

// On Windows there is no mirror, so rebuilding does nothing.
void LMainMenu::RebuildMirror() {}

#endif

}  // namespace TQ
