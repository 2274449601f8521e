/*
 * Checks the menu and item descriptor tree: contained-reference counting between items and their
 * menus, deep cloning, the setter rules for separators and sub-menu items, indexed state reads and
 * writes, bounds on insert and remove, and UpdateItems. MakeFileMenu builds a fresh four-item menu
 * for every test, so no test sees another's changes. UpdateItems sends questions through an
 * LMenuItemUpdater to a control's UpdateMenuItemState. MenuOwner records those questions, and the
 * last tests check that an updater never keeps its control alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/MenuItemUpdater.h"
#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Controls/MenuItemState.h"
#include "tests/TQFramework/Controls/MenuTreeText.h"

namespace TQTest {
namespace {

using TQ::ConstRCPtr;
using TQ::LMenuDescriptor;
using TQ::LMenuItemDescriptor;
using TQ::MenuItemState;
using TQ::RCPtr;
using TQ::StringT;
namespace Result = TQ::Result;

StringT<> S(char const* text)
{
    return StringT<>(text);
}

// File: Open, a separator, Recent { One, Two }, Exit.
RCPtr<LMenuDescriptor> MakeFileMenu()
{
    // The indices used below are 0 Open, 1 separator, 2 Recent and 3 Exit. Within Recent, One is
    // checked and Two is disabled.
    RCPtr<LMenuDescriptor> const menu = LMenuDescriptor::Create();
    menu->AppendMenuItem(S("Open"), S("NID_OPEN"), true, false);
    menu->AppendSeparator();
    // Recent gets an empty command and becomes a parent once items are appended to it.
    RCPtr<LMenuItemDescriptor> const recent = LMenuItemDescriptor::Create(S("Recent"), S(""), true, false);
    recent->AppendMenuItem(S("One"), S("NID_ONE"), true, true);
    recent->AppendMenuItem(S("Two"), S("NID_TWO"), false, false);
    // Inserting at an index equal to the item count appends.
    menu->InsertMenuItem(menu->GetItemCount(), recent);
    menu->AppendMenuItem(S("Exit"), S("NID_EXIT"), true, false);
    menu->GetItemAt(3)->SetHelpText(S("Leave"));
    menu->GetItemAt(3)->SetHotKeyText(S("Ctrl+Q"));
    return menu;
}

TEST(MenuDescriptorTest, ItemsCountTheirMenuAsAContainedReference)
{
    RCPtr<LMenuDescriptor> const menu = MakeFileMenu();
    // Each of the four items holds a reference back to the menu, and those count as contained.
    // That makes five references: four from the items and one from this pointer.
    EXPECT_EQ(menu->GetNumContainedReferences(), 4);
    EXPECT_EQ(menu->GetReferenceCount(), 5);
    RCPtr<LMenuItemDescriptor> const recent = menu->GetItemAt(2);
    EXPECT_EQ(recent->GetNumContainedReferences(), 2);

    // The expected 3 matches the number of items left. The removed item loses its parent link, and
    // the menu's contained count drops by one.
    EXPECT_EQ(menu->RemoveMenuItem(2), 3);
    EXPECT_TRUE(!recent->GetParentMenu());
    EXPECT_EQ(menu->GetNumContainedReferences(), 3);
    EXPECT_EQ(MenuTreeText(*menu), "Open=NID_OPEN, -, Exit=NID_EXIT ?Leave");
    // The removed item keeps its own sub-menu.
    EXPECT_EQ(MenuTreeText(*recent), "One=NID_ONE, Two=NID_TWO");
}

TEST(MenuDescriptorTest, ADroppedMenuLetsGoOfItsItems)
{
    RCPtr<LMenuDescriptor> menu = MakeFileMenu();
    RCPtr<LMenuItemDescriptor> const recent = menu->GetItemAt(2);
    RCPtr<LMenuItemDescriptor> const one = recent->GetItemAt(0);
    // After this, recent's count is 1 + 2: this test's pointer plus the back references of One and
    // Two.
    menu.SetNull();
    // Only this test's pointer holds the item now, and the item still holds its sub-menu.
    EXPECT_EQ(recent->GetReferenceCount(), 1 + 2);
    EXPECT_TRUE(!recent->GetParentMenu());
    EXPECT_EQ(recent.Get(), one->GetParentMenu().Get());
    // The rest of the tree went with the menu: the leak checker of the sanitizer build sees it.
}

TEST(MenuDescriptorTest, CloneIsDeepAndIndependent)
{
    RCPtr<LMenuDescriptor> const menu = MakeFileMenu();
    // The copy has new item objects at every level, and each of them points to its new parent
    // rather than to the source.
    RCPtr<LMenuDescriptor> const copy = menu->Clone();
    EXPECT_EQ(MenuTreeText(*copy), MenuTreeText(*menu));
    EXPECT_TRUE(!copy->GetParentMenu());
    EXPECT_EQ(copy->GetItemAt(3)->GetHotKeyText().Narrow(), "Ctrl+Q");
    EXPECT_TRUE(copy->GetItemAt(1)->IsSeparator());
    EXPECT_TRUE(copy->GetItemAt(2)->GetItemAt(0)->IsChecked());
    EXPECT_FALSE(copy->GetItemAt(2)->GetItemAt(1)->IsEnabled());
    for (unsigned long i = 0; i < copy->GetItemCount(); ++i) {
        EXPECT_NE(copy->GetItemAt(i).Get(), menu->GetItemAt(i).Get());
        EXPECT_EQ(copy.Get(), copy->GetItemAt(i)->GetParentMenu().Get());
    }
    EXPECT_EQ(copy->GetItemAt(2).Get(), copy->GetItemAt(2)->GetItemAt(0)->GetParentMenu().Get());

    std::string const source = MenuTreeText(*menu);
    // These changes to the copy reach down into its sub-menu, and the source must stay as it was.
    copy->GetItemAt(2)->GetItemAt(0)->SetText(S("Changed"));
    copy->GetItemAt(2)->RemoveMenuItem(1);
    copy->RemoveMenuItem(0);
    EXPECT_EQ(MenuTreeText(*menu), source);
    EXPECT_TRUE(menu->GetItemAt(2)->GetItemAt(0)->IsChecked());

    // An item's own clone carries its sub-menu and has no parent either.
    RCPtr<LMenuItemDescriptor> const recent = menu->GetItemAt(2)->Clone();
    EXPECT_TRUE(!recent->GetParentMenu());
    EXPECT_EQ(MenuTreeText(*recent), "One=NID_ONE, Two=NID_TWO");
}

TEST(MenuDescriptorTest, SettersKeepSeparatorsAndSubMenuItemsConsistent)
{
    RCPtr<LMenuDescriptor> const menu = MakeFileMenu();
    RCPtr<LMenuItemDescriptor> const separator = menu->GetItemAt(1);
    // A separator reports itself enabled, with empty text and an empty command. SetEnabled(false)
    // and SetChecked(true) leave it that way.
    EXPECT_TRUE(separator->IsEnabled());
    EXPECT_TRUE(separator->GetText().IsEmpty());
    EXPECT_TRUE(separator->GetCommand().IsEmpty());
    separator->SetEnabled(false);
    separator->SetChecked(true);
    EXPECT_TRUE(separator->IsEnabled());
    EXPECT_FALSE(separator->IsChecked());

    RCPtr<LMenuItemDescriptor> const recent = menu->GetItemAt(2);
    // A sub-menu item refuses to be checked but accepts being disabled.
    recent->SetChecked(true);
    EXPECT_FALSE(recent->IsChecked());
    recent->SetEnabled(false);
    EXPECT_FALSE(recent->IsEnabled());

    // A plain item takes both setters, and ToString gives its text.
    RCPtr<LMenuItemDescriptor> const open = menu->GetItemAt(0);
    open->SetChecked(true);
    open->SetEnabled(false);
    EXPECT_TRUE(open->IsChecked());
    EXPECT_FALSE(open->IsEnabled());
    EXPECT_EQ(open->ToString().Narrow(), "Open");
}

TEST(MenuDescriptorTest, ItemStatesReadAndWrittenByIndex)
{
    RCPtr<LMenuDescriptor> const menu = MakeFileMenu();
    MenuItemState state;
    state.enabled = true;
    state.text = S("left over");
    // Index 9 is out of range. The call fails and resets state to the default, so the left-over
    // values are cleared.
    EXPECT_EQ(menu->GetMenuItemState(9, state), Result::InvalidArgument);
    EXPECT_TRUE(state == MenuItemState());

    ASSERT_EQ(menu->GetMenuItemState(0, state), 0);
    EXPECT_TRUE(state.enabled);
    EXPECT_FALSE(state.checked);
    EXPECT_EQ(state.text.Narrow(), "Open");
    // An equal state does nothing and says so.
    EXPECT_EQ(menu->SetMenuItemState(0, state), 1);

    struct Case {
        unsigned long index;
        MenuItemState wanted;
        TQ::TQResult result;
        bool enabled;
        bool checked;
        char const* text;
    };
    // Index 4 is one past the last item, which is 3, so it gets InvalidArgument. The separator
    // keeps the new text but stays enabled and unchecked.
    Case const cases[] = {
        {0, {false, true, S("Open...")}, 0, false, true, "Open..."},
        {1, {false, true, S("line")}, 0, true, false, "line"},      // a separator stays enabled, unchecked
        {2, {true, true, S("Recent")}, 0, true, false, "Recent"},   // a sub-menu item is never checked
        {4, {true, false, S("")}, Result::InvalidArgument, false, false, ""},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(menu->SetMenuItemState(c.index, c.wanted), c.result) << c.index;
        if (Result::Failed(c.result))
            continue;
        menu->GetMenuItemState(c.index, state);
        EXPECT_EQ(state.enabled, c.enabled) << c.index;
        EXPECT_EQ(state.checked, c.checked) << c.index;
        EXPECT_EQ(state.text.Narrow(), c.text) << c.index;
    }
    // Setting states never adds or removes items.
    EXPECT_EQ(menu->GetItemCount(), 4u);
}

TEST(MenuDescriptorTest, InsertAndRemoveRefuseBadIndicesWithoutChange)
{
    RCPtr<LMenuDescriptor> const menu = MakeFileMenu();
    RCPtr<LMenuItemDescriptor> const item = LMenuItemDescriptor::Create(S("Late"), S("NID_LATE"), true, false);
    // Index 7 is past the end. The item stays without a parent, and the contained count stays at
    // 4.
    EXPECT_TRUE(Result::Failed(menu->InsertMenuItem(7, item)));
    EXPECT_TRUE(!item->GetParentMenu());
    EXPECT_EQ(menu->GetNumContainedReferences(), 4);
    EXPECT_EQ(menu->InsertMenuItem(0, RCPtr<LMenuItemDescriptor>()), Result::InvalidArgument);
    EXPECT_EQ(menu->RemoveMenuItem(4), Result::InvalidArgument);
    EXPECT_TRUE(!menu->GetItemAt(4));
    EXPECT_EQ(menu->GetItemCount(), 4u);

    // Insert returns the index it placed the item at, and it sets the item's parent.
    EXPECT_EQ(menu->InsertMenuItem(1, item), 1);
    EXPECT_EQ(menu.Get(), item->GetParentMenu().Get());
    EXPECT_EQ(menu->InsertSeparator(0), 0);
    EXPECT_EQ(MenuTreeText(*menu),
              "-, Open=NID_OPEN, Late=NID_LATE, -, Recent= {One=NID_ONE, Two=NID_TWO}, Exit=NID_EXIT ?Leave");

    // Clear drops every item and its back reference, which leaves only this test's reference.
    EXPECT_EQ(menu->Clear(), 0);
    EXPECT_FALSE(menu->IsParent());
    EXPECT_EQ(menu->GetNumContainedReferences(), 0);
    EXPECT_EQ(menu->GetReferenceCount(), 1);
    EXPECT_TRUE(!item->GetParentMenu());
}

// A control that owns menu states: it records what it is asked and checks the items that
// send its command.
class MenuOwner : public TQ::LControl {
public:
    // The control has a null parent and the name "owner".
    MenuOwner() : LControl(RCPtr<TQ::LControl>(), S("owner")) {}

    // Records each question as "index:command". It renames NID_EXIT to "Quit" and checks NID_OPEN.
    // The fields are mutable because the override is const.
    TQ::TQResult UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const& menu, unsigned long index,
                                     StringT<> const& command, MenuItemState& state) const override
    {
        asked.push_back(std::to_string(index) + ":" + command.Narrow());
        lastMenu = menu.Get();
        if (command == S("NID_EXIT"))
            state.text = S("Quit");
        if (command == S("NID_OPEN"))
            state.checked = true;
        return 0;
    }

    mutable std::vector<std::string> asked;
    mutable LMenuDescriptor const* lastMenu = nullptr;
};

TEST(MenuDescriptorTest, UpdateItemsAsksForPlainItemsFromTheLast)
{
    RCPtr<LMenuDescriptor> const menu = MakeFileMenu();
    RCPtr<MenuOwner> const owner(new MenuOwner());
    RCPtr<TQ::LMenuItemUpdater> const updater = TQ::LMenuItemUpdater::Create(owner);

    // A null updater is refused with InvalidArgument.
    EXPECT_EQ(menu->UpdateItems(ConstRCPtr<TQ::LMenuItemUpdater>()), Result::InvalidArgument);
    EXPECT_EQ(menu->UpdateItems(updater), 0);
    // Only plain items are asked about, from the last to the first. The separator at 1 and Recent
    // at 2 are skipped.
    EXPECT_EQ(owner->asked, (std::vector<std::string>{"3:NID_EXIT", "0:NID_OPEN"}));
    EXPECT_EQ(owner->lastMenu, menu.Get());
    EXPECT_EQ(menu->GetItemAt(3)->GetText().Narrow(), "Quit");
    EXPECT_TRUE(menu->GetItemAt(0)->IsChecked());
    // The sub-menu is its owner's to update when it opens.
    EXPECT_FALSE(menu->GetItemAt(2)->GetItemAt(1)->IsChecked());

    // Once the control has let go of its updater, every question fails and nothing changes.
    updater->ReleaseControl();
    menu->GetItemAt(3)->SetText(S("Exit"));
    owner->asked.clear();
    EXPECT_EQ(menu->UpdateItems(updater), 0);
    EXPECT_TRUE(owner->asked.empty());
    EXPECT_EQ(menu->GetItemAt(3)->GetText().Narrow(), "Exit");
}

// The control's own updater does not keep it alive: once the last outside reference goes the
// control is freed (the leak checker of the sanitizer build sees it) and the menu is left alone.
TEST(MenuDescriptorTest, AControlsOwnUpdaterOutlivesItWithoutHoldingIt)
{
    RCPtr<LMenuDescriptor> const menu = MakeFileMenu();
    RCPtr<MenuOwner> owner(new MenuOwner());
    // A second call returns the same updater. The updater's reference back to the control counts
    // as contained, so it does not keep the owner alive.
    RCPtr<TQ::LMenuItemUpdater> const updater = owner->GetOrCreateMenuItemUpdater();
    EXPECT_EQ(owner->GetOrCreateMenuItemUpdater().Get(), updater.Get());
    EXPECT_EQ(owner->GetNumContainedReferences(), 1);
    EXPECT_EQ(menu->UpdateItems(updater), 0);
    EXPECT_TRUE(menu->GetItemAt(0)->IsChecked());

    // With the owner freed, the updater answers Fail, and UpdateItems leaves item 0 unchecked.
    owner.SetNull();
    MenuItemState state;
    EXPECT_EQ(updater->UpdateMenuItemState(menu, 3, S("NID_EXIT"), state), Result::Fail);
    menu->GetItemAt(0)->SetChecked(false);
    EXPECT_EQ(menu->UpdateItems(updater), 0);
    EXPECT_FALSE(menu->GetItemAt(0)->IsChecked());
}

TEST(MenuDescriptorTest, ABaseControlLeavesItemStatesAlone)
{
    RCPtr<TQ::LControl> const plain(new MenuOwner());
    MenuItemState state;
    state.enabled = true;
    // Calling the base version directly returns 1 and leaves state untouched.
    EXPECT_EQ(plain->LControl::UpdateMenuItemState(LMenuDescriptor::Create(), 0, S("NID_X"), state), 1);
    EXPECT_TRUE(state.enabled);
}

}  // namespace
}  // namespace TQTest
