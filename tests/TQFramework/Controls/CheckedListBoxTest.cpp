/*
 * Tests a list box that keeps a check state for each item, apart from its row controls, and a
 * count of checked items. The row controls' check boxes are relabelled as the list scrolls or
 * shrinks. Program checks are silent. A user's toggle of a row's box, by setting its value or
 * clicking through the window, checks the item, selects only that item and sends a
 * kItemCheckChange record with index and value. A seeded random run keeps the count equal to a
 * recount across inserts, removals, swaps, resizes, scrolls and toggles. A second fixture loads
 * looks from a resource folder to test icon overlays taken from a look's non-client parts, and a
 * derived class that takes none.
 */
#include <random>
#include <string>

#include "TQFramework/Controls/CheckedListBox.h"
#include "TQFramework/Controls/CheckedListBoxParams.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "TQFramework/ControlBase/Look.h"
#include "tests/TQFramework/Controls/ListBoxFixture.h"

namespace TQTest {
namespace {

using TQ::LCheckedListBox;
using TQ::LCheckedListBoxItem;
using TQ::LControl;
using TQ::RCPtr;
using TQ::Testing::SpyNotificationClient;

// A checked list 200 by 100 with rows 14 px high, each with a 14 px "checkBox" at its left.
std::string CheckedScreen(char const* screenName = "screen", char const* listClass = "Framework.CheckedListBox",
                          char const* listLooks = "three")
{
    // The screen name, list class and look list are spliced into the XML, so one layout serves the
    // plain, icon and derived lists.
    return std::string(R"(<SubControl Class="Test.Screen" Name=")") + screenName +
           R"(" XPositionToControl="Screen" YPositionToControl="Screen"
                          XSizeToControl="Self" XSizeAbs="600" YSizeToControl="Self" YSizeAbs="400">
                <Skin Name="screen" LookList="one"/>
                <SubControl Class=")" +
           listClass + R"(" Name="list" XPositionAbs="10" YPositionAbs="10"
                            XSizeToControl="Self" XSizeAbs="200" YSizeToControl="Self" YSizeAbs="100">
                  <Skin Name="list" LookList=")" +
           listLooks + "\"/>" + ScrollViewBarsSkin(kListParts) +
           CheckedTemplateRow() + "</SubControl></SubControl>";
}

class CheckedListBoxTest : public ListBoxTest {
protected:
    void SetUp() override
    {
        ListBoxTest::SetUp();
        LoadSkin(CheckedScreen());
        RCPtr<LControl> const screen = CreateTop("screen");
        ASSERT_TRUE(!!screen);
        mList = As<LCheckedListBox>(screen->GetChild("list"));
        ASSERT_TRUE(!!mList);
        // There are 20 items, texts "0" to "19", more than 100 px of 14 px rows can show, so later
        // items get a row only when scrolled to.
        for (int i = 0; i < 20; ++i)
            mList->AppendItem(TQ::LStringWrapper::Create(TQ::StringT<>(std::to_string(i).c_str())));
        mChanges = SpyNotificationClient::Create();
        mChanges->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(mList),
                                          TQ::CheckedListBoxNotifications::kItemCheckChange);
    }

    // Takes a row control index, not an item: row r shows item GetTopLineIndex() + r.
    RCPtr<TQ::LButton> Box(unsigned long row) const
    {
        return mList->GetCheckedListBoxItemControlAt(row)->GetCheckBox();
    }

    // Counts item by item, as a reference that does not depend on the list's own count.
    unsigned long Recount() const
    {
        unsigned long count = 0;
        for (unsigned long i = 0; i < mList->GetItemCount(); ++i)
            count += mList->IsChecked(i) ? 1 : 0;
        return count;
    }

    // Every row's check box shows its item's check, and only rows with an item show one.
    void ExpectRowsMatchStates(int step) const
    {
        for (unsigned long row = 0; row < mList->GetItemControlCount(); ++row) {
            unsigned long const item = mList->GetTopLineIndex() + row;
            // A value of 0.5 or more counts as checked, matching the 1.0 and 0.0 a toggle writes.
            ASSERT_EQ(Box(row)->GetValue() >= 0.5, mList->IsChecked(item)) << "step " << step << " row " << row;
            // Rows past the last item must hide their box.
            ASSERT_EQ(Box(row)->IsVisible(LControl::kScopeSelf), item < mList->GetItemCount())
                << "step " << step << " row " << row;
        }
    }

    RCPtr<LCheckedListBox> mList;
    RCPtr<SpyNotificationClient> mChanges;
};

TEST_F(CheckedListBoxTest, ChecksSetByTheProgramCountOnceAndSendNothing)
{
    // Item 20 is past the last item (19), so IsChecked answers false and SetChecked changes
    // nothing.
    EXPECT_FALSE(mList->IsChecked(20));
    mList->SetChecked(20, true);
    EXPECT_EQ(mList->GetCheckedItemCount(), 0u);
    mList->SetChecked(1, true);
    // Checking an already checked item must not count it twice.
    mList->SetChecked(1, true);
    EXPECT_EQ(mList->GetCheckedItemCount(), 1u);
    EXPECT_TRUE(mList->AreAnyItemsChecked());
    EXPECT_EQ(Box(1)->GetValue(), 1.0);
    EXPECT_TRUE(mChanges->received.empty());
    // Removing a checked item or shrinking the list to zero drops it from the count.
    mList->RemoveItem(1);
    EXPECT_EQ(mList->GetCheckedItemCount(), 0u);
    mList->SetChecked(3, true);
    EXPECT_EQ(mList->SetItemCount(0), 0);
    EXPECT_EQ(mList->GetCheckedItemCount(), 0u);
}

TEST_F(CheckedListBoxTest, AUsersToggleChecksSelectsThatItemOnlyAndTellsTheClients)
{
    // Items 4 to 6 are selected first so the toggle can be seen to replace that selection with
    // item 2 alone.
    mList->SetSelected(4, 6, true);  // all shown: the top line stays 0
    Box(2)->SetValue(1.0);
    EXPECT_TRUE(mList->IsChecked(2));
    EXPECT_EQ(mList->GetCheckedItemCount(), 1u);
    EXPECT_EQ(mList->GetSelectedIndices(), (std::vector<unsigned long>{2}));
    ASSERT_EQ(mChanges->received.size(), 1u);
    // dynamic_cast yields null when the record is of another type, which the assert below stops
    // on.
    auto const* record = dynamic_cast<TQ::LIndexedDataWithValueParam const*>(mChanges->received[0].data.Get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetIndex(), 2);
    EXPECT_EQ(record->GetValue(), 1.0);
    // Unchecking by the user sends a second record, with value 0.0.
    Box(2)->SetValue(0.0);
    EXPECT_FALSE(mList->IsChecked(2));
    EXPECT_EQ(mList->GetCheckedItemCount(), 0u);
    ASSERT_EQ(mChanges->received.size(), 2u);
    record = dynamic_cast<TQ::LIndexedDataWithValueParam const*>(mChanges->received[1].data.Get());
    EXPECT_EQ(record->GetValue(), 0.0);
}

TEST_F(CheckedListBoxTest, RelabellingRowsIsNoUsersChangeAndRowsPastTheEndHideTheirBox)
{
    mList->SetChecked(1, true);
    // Scrolling one line relabels row 0 with checked item 1 and row 1 with item 2. These value
    // changes are no user toggles, so nothing is sent and the count stays 1.
    mList->ScrollToLine(1, TQ::LScrollbar::kVertical);
    EXPECT_EQ(Box(0)->GetValue(), 1.0);
    EXPECT_EQ(Box(1)->GetValue(), 0.0);
    EXPECT_TRUE(mChanges->received.empty());
    EXPECT_EQ(mList->GetCheckedItemCount(), 1u);
    mList->ScrollToLine(0, TQ::LScrollbar::kVertical);
    // With three items, rows 3 and on have no item and must hide their box.
    mList->SetItemCount(3);
    ExpectRowsMatchStates(0);
    EXPECT_FALSE(Box(3)->IsVisible(LControl::kScopeSelf));
}

TEST_F(CheckedListBoxTest, TheCheckedCountMatchesARecountAfterEveryOperation)
{
    // The fixed seed 140 makes the 400 steps repeat exactly, and a failure names its step.
    std::mt19937 random(140);
    for (int step = 0; step < 400; ++step) {
        unsigned long const count = mList->GetItemCount();
        // An empty list uses index 0, so removal, checking and swapping are also tried past the
        // end.
        unsigned long const index = count == 0 ? 0 : random() % count;
        switch (random() % 8) {
        // The insert position may equal the count, which appends.
        case 0: mList->InsertItem(count == 0 ? 0 : random() % (count + 1), TQ::LStringWrapper::Create("x")); break;
        case 1: mList->RemoveItem(index); break;
        case 2: mList->SetChecked(index, random() % 2 != 0); break;
        case 3: mList->SwapItemStates(index, count == 0 ? 0 : random() % count); break;
        // New counts from 0 to 24 can shrink the list or grow it past its current size.
        case 4: mList->SetItemCount(random() % 25); break;
        case 5: mList->ScrollToLine(static_cast<long>(random() % 5), TQ::LScrollbar::kVertical); break;
        default: {
            unsigned long const row = random() % mList->GetItemControlCount();
            // Only visible boxes are toggled, as a hidden box belongs to a row without an item.
            // The new value may equal the old one.
            if (Box(row)->IsVisible(LControl::kScopeSelf))
                Box(row)->SetValue((random() % 2) * 1.0);  // a user's toggle
            break;
        }
        }
        ASSERT_EQ(mList->GetCheckedItemCount(), Recount()) << "step " << step;
        // After every step both the count and every row's box must agree with the items' states.
        ExpectRowsMatchStates(step);
    }
}

TEST_F(CheckedListBoxTest, AClickOnACheckBoxThroughTheWindowChecksItSelectsOnlyItsItemAndTellsTheClients)
{
    mList->SetSelected(1, 2, true);  // all shown: the top line stays 0
    // 5 px into row 3 lies on its 14 px box at the row's left, so the press and release go to the
    // box through the window.
    TQ::PointT<long> const box = InRow(mList, 3, 5, 5);
    Press(box);
    Release(box);
    EXPECT_TRUE(mList->IsChecked(3));
    EXPECT_EQ(mList->GetCheckedItemCount(), 1u);
    EXPECT_EQ(mList->GetSelectedIndices(), (std::vector<unsigned long>{3}));
    ASSERT_EQ(mChanges->received.size(), 1u);
    auto value = [&](std::size_t i) -> TQ::LIndexedDataWithValueParam const& {
        // The reference cast throws std::bad_cast on a record of another type and at() throws on a
        // missing one, so a wrong record fails the test rather than crashing it.
        return dynamic_cast<TQ::LIndexedDataWithValueParam const&>(*mChanges->received.at(i).data);
    };
    EXPECT_EQ(value(0).GetIndex(), 3);
    EXPECT_EQ(value(0).GetValue(), 1.0);
    // A second click on the same box unchecks the item and sends value 0.0.
    Press(box);
    Release(box);
    EXPECT_FALSE(mList->IsChecked(3));
    EXPECT_EQ(mList->GetCheckedItemCount(), 0u);
    ASSERT_EQ(mChanges->received.size(), 2u);
    EXPECT_EQ(value(1).GetValue(), 0.0);
}

TEST_F(CheckedListBoxTest, ThePointerOverACheckBoxShowsItsRowsHoverLook)
{
    RCPtr<LCheckedListBoxItem> const row = mList->GetCheckedListBoxItemControlAt(2);
    // Hovering the box counts as hovering its row. The row keeps look 1 when the pointer moves
    // onto the row itself. It returns to look 0 at (400, 300), outside the list's 10 to 210 by 10
    // to 110 area.
    Move(InRow(mList, 2, 5, 5));
    EXPECT_TRUE(row->IsHovered());
    EXPECT_EQ(row->GetActiveLookIndex(), 1);
    Move(InRow(mList, 2, 50, 5));  // onto the row itself
    EXPECT_EQ(row->GetActiveLookIndex(), 1);
    Move(TQ::PointT<long>(400, 300));
    EXPECT_FALSE(row->IsHovered());
    EXPECT_EQ(row->GetActiveLookIndex(), 0);
}

TEST_F(CheckedListBoxTest, WithoutIconsARowsCheckBoxShowsItsItemsOwnOverlay)
{
    // A plain list has no overlay images, so an item's own overlay, set in its state and pushed to
    // its row by UpdateItemControlState, is what the box shows.
    EXPECT_FALSE(mList->HasOverlayImages());
    RCPtr<TQ::LBitmap> const red = TQ::LBitmap::CreateFilledBitmap(TQ::SizeT<long>(1, 1), TQ::ColorF(0xFFFF0000u));
    mList->GetCheckedListBoxItemStateAt(2).SetCheckBoxOverlay(red);
    mList->UpdateItemControlState(2);
    EXPECT_EQ(mList->GetCheckboxOverlay(2).Get(), red.Get());
    EXPECT_FALSE(!!mList->GetCheckboxOverlay(1));
    EXPECT_FALSE(!!mList->GetCheckboxOverlay(20));  // past the items
    auto colour = [&](unsigned long row) {
        // (7, 7) is the centre of the 14 px box.
        return Box(row)->GetLook(static_cast<int>(Box(row)->GetActiveLookIndex()))->GetColorAtPoint({7, 7}).GetARGB();
    };
    EXPECT_EQ(colour(2), 0xFFFF0000u);
    EXPECT_NE(colour(1), 0xFFFF0000u);
    // The overlay follows the item as the rows are relabelled.
    mList->ScrollToLine(1, TQ::LScrollbar::kVertical);
    // After one line of scrolling, item 2 is shown by row 1.
    EXPECT_EQ(colour(1), 0xFFFF0000u);
    EXPECT_NE(colour(2), 0xFFFF0000u);
}

TEST_F(CheckedListBoxTest, ARowWhoseCheckBoxFollowsItsLookGivesItEveryLookItTakes)
{
    RCPtr<LCheckedListBoxItem> const following = mList->GetCheckedListBoxItemControlAt(1);
    RCPtr<LCheckedListBoxItem> const plain = mList->GetCheckedListBoxItemControlAt(2);
    // Only row 1 follows its look. When selected, its box takes the row's look index. Row 2's box
    // keeps look 0 until SetCheckBoxActiveLook sets it directly.
    following->SetCheckboxLookFollowsItemLook(true);
    mList->SetSelected(1, -1, true);
    EXPECT_EQ(following->GetActiveLookIndex(), 7);
    EXPECT_EQ(Box(1)->GetActiveLookIndex(), 7);
    mList->SetSelected(2, -1, true);
    EXPECT_EQ(plain->GetActiveLookIndex(), 7);
    EXPECT_EQ(Box(2)->GetActiveLookIndex(), 0);
    EXPECT_EQ(plain->SetCheckBoxActiveLook(5, true), TQ::Result::OK);
    EXPECT_EQ(Box(2)->GetActiveLookIndex(), 5);
}

// A 3 x 1 image: red, green, blue.
std::vector<std::uint8_t> const kIconsPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1B, 0xE0, 0x14, 0xB4, 0x00, 0x00, 0x00, 0x12, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x0C, 0x19, 0xFE, 0xFF, 0x07, 0x00, 0x23, 0xE9,
    0x05, 0xFB, 0x70, 0x95, 0x9D, 0x62, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
// These are the ARGB values the icon image's three pixels are expected to show, in order.
std::uint32_t const kIconColours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};

// The look list "four": three plain looks and, fourth, a look whose non-client parts are the
// three pixels of the image.
std::string const kIconDefinitions = R"(<?xml version="1.0" encoding="UTF-8"?>
<Zelvo_Skin_Definitions><Application Name="TestApp">
  <Colorizers><Colorizer Name="iconGrey" ColorType="SolidFill" Color="0xFF808080"/></Colorizers>
  <Parts>
    <Part Name="iconFill" Width="1" Height="1" ResizeType="Stretch" ColorizerName="iconGrey" ColorizerAlphaMod="1"/>
    <Part Name="icon0" Width="1" Height="1" ResizeType="Stretch" ImageFile="icons.png" ImageLocX="0" ImageLocY="0"/>
    <Part Name="icon1" Width="1" Height="1" ResizeType="Stretch" ImageFile="icons.png" ImageLocX="1" ImageLocY="0"/>
    <Part Name="icon2" Width="1" Height="1" ResizeType="Stretch" ImageFile="icons.png" ImageLocX="2" ImageLocY="0"/>
  </Parts>
  <Looks>
    <Look Name="iconPlain"><ClientPart Name="iconFill" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/></Look>
    <Look Name="iconStrip">
      <NonClientPart Name="icon0" OffsetLeft="0" OffsetTop="0" Width="1" Height="1"/>
      <NonClientPart Name="icon1" OffsetLeft="1" OffsetTop="0" Width="1" Height="1"/>
      <NonClientPart Name="icon2" OffsetLeft="2" OffsetTop="0" Width="1" Height="1"/>
      <ClientPart Name="iconFill" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/>
    </Look>
  </Looks>
  <LookLists><LookList Name="four" NumLooks="4"><Look Name="iconPlain" Index="0"/><Look Name="iconPlain" Index="1"/>
    <Look Name="iconPlain" Index="2"/><Look Name="iconStrip" Index="3"/></LookList></LookLists>
</Application></Zelvo_Skin_Definitions>
)";

// Stands for the popup menu: a class built on the checked list box, which takes no icons.
class DerivedCheckedList : public LCheckedListBox {
public:
    using LCheckedListBox::LCheckedListBox;
};

class CheckedListBoxIconsTest : public ListBoxTest {
protected:
    void SetUp() override
    {
        ListBoxTest::SetUp();
        // The derived class is registered so the "derived" screen can create it by name.
        mFactory->RegisterControlClass(StringT<>("Test.DerivedCheckedList"), &LControl::Create<DerivedCheckedList>);
        // The images are read from the factory's resource folder, which loading the resources sets.
        mFolder.Write("icons.png", kIconsPng);
        // The skin definitions and image must be in the folder before LoadResources reads it.
        mFolder.Write("Skins.xml", std::vector<std::uint8_t>(kIconDefinitions.begin(), kIconDefinitions.end()));
        LoadStrings({{"Test", {}}});
        ASSERT_EQ(mFactory->LoadResources(TempFolder::ToString(mFolder.Path()), 9), TQ::Result::OK);
        // Both screens use the "four" look list, whose fourth look carries the icon parts; only
        // the class differs.
        LoadSkin(CheckedScreen("icons", "Framework.ListBoxWithIcons", "four") +
                 CheckedScreen("derived", "Test.DerivedCheckedList", "four"));
    }

    RCPtr<LCheckedListBox> Make(char const* screen)
    {
        RCPtr<LControl> const top = CreateTop(screen);
        // Null when the screen or list is missing or is not a checked list box, so tests can
        // assert on it.
        RCPtr<LCheckedListBox> const list = !top ? RCPtr<LCheckedListBox>() : As<LCheckedListBox>(top->GetChild("list"));
        // Seven items make the three icons repeat, so wrap-around can be checked.
        if (!!list)
            for (int i = 0; i < 7; ++i)
                list->AppendItem(TQ::LStringWrapper::Create(TQ::StringT<>(std::to_string(i).c_str())));
        return list;
    }
};

TEST_F(CheckedListBoxIconsTest, TheFourthLooksImagesAreTheItemsIconsInTurnAndClicksGoThroughThemToTheRows)
{
    RCPtr<LCheckedListBox> const list = Make("icons");
    ASSERT_TRUE(!!list);
    ASSERT_TRUE(list->HasOverlayImages());
    for (unsigned long item = 0; item < 7; ++item) {
        // Item i shares the overlay of item i % 3; for example, items 1 and 4 both show green at
        // the box's centre.
        EXPECT_EQ(list->GetCheckboxOverlay(item).Get(), list->GetCheckboxOverlay(item % 3).Get()) << item;
        // The top line is 0, so row index and item index coincide here.
        RCPtr<TQ::LButton> const box = list->GetCheckedListBoxItemControlAt(item)->GetCheckBox();
        EXPECT_EQ(box->GetLook(static_cast<int>(box->GetActiveLookIndex()))->GetColorAtPoint({7, 7}).GetARGB(),
                  kIconColours[item % 3])
            << item;
    }
    EXPECT_NE(list->GetCheckboxOverlay(0).Get(), list->GetCheckboxOverlay(1).Get());
    // A row past the items shows no icon.
    EXPECT_FALSE(list->GetCheckedListBoxItemControlAt(7)->GetCheckBox()->IsVisible(LControl::kScopeSelf));

    RCPtr<SpyNotificationClient> const checks = Spy(list, TQ::CheckedListBoxNotifications::kItemCheckChange);
    // In the icon list a click on the box passes through to the row: it selects item 4 only,
    // without checking it or sending a record.
    Press(InRow(list, 4, 5, 5));
    Release(InRow(list, 4, 5, 5));
    EXPECT_EQ(list->GetSelectedIndices(), (std::vector<unsigned long>{4}));
    EXPECT_FALSE(list->IsChecked(4));
    EXPECT_TRUE(checks->received.empty());
}

TEST_F(CheckedListBoxIconsTest, AClassBuiltOnTheCheckedListTakesNoIconsAndKeepsClickableCheckBoxes)
{
    // A class built on the checked list box takes no icons even with the "four" looks, and a click
    // on a row's box still checks the item.
    RCPtr<LCheckedListBox> const list = Make("derived");
    ASSERT_TRUE(!!list);
    EXPECT_FALSE(list->HasOverlayImages());
    EXPECT_FALSE(!!list->GetCheckboxOverlay(0));
    Press(InRow(list, 4, 5, 5));
    Release(InRow(list, 4, 5, 5));
    EXPECT_TRUE(list->IsChecked(4));
}

}  // namespace
}  // namespace TQTest
