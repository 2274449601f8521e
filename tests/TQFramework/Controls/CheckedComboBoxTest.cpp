/*
 * Exercises a checked combo box whose list is a checked list box. Checks toggled through the rows'
 * boxes shift the combo box's look by kCheckedLookOffset. They also reach the combo box's
 * notification clients as index-and-value records, and a header check box mirrors the selected
 * item's check and icon. Before each test the fixture builds the combo from CheckedComboSkin,
 * fills four items, marks the window focused and registers a spy for item check changes. A second
 * fixture loads three skins as one document to test a list that is not checked, a missing header
 * and the icon combo class.
 */
#include <string>
#include <vector>

#include "TQFramework/ControlBase/Look.h"
#include "TQFramework/Controls/CheckedComboBox.h"
#include "TQFramework/Controls/CheckedListBoxParams.h"
#include "tests/TQFramework/Controls/ComboBoxFixture.h"

namespace TQTest {
namespace {

namespace Result = TQ::Result;
using TQ::LCheckedComboBox;
using TQ::LCheckedListBox;

// A checked combo box whose list rows carry check boxes, with a header "checkBox" at its left.
ComboSkin CheckedComboSkin(char const* screenName = "screen", bool withHeader = true)
{
    ComboSkin skin;
    skin.screenName = screenName;
    skin.comboClass = "Framework.CheckedComboBox";
    skin.listClass = "Framework.CheckedListBox";
    // The checked row template gives each list row a check box; kComboRowHeight keeps the rows as
    // high as in the plain combo tests.
    skin.rowTemplate = CheckedTemplateRow(kComboRowHeight);
    // Without this child GetCheckBox returns null, which the skins test relies on.
    if (withHeader)
        skin.children = R"(<SubControl Class="Framework.Button" Name="checkBox" XSizeToControl="Self" XSizeAbs="20"
                              YSizeToControl="Self" YSizeAbs="20"><Skin Name="header" LookList="fourteen"/></SubControl>)";
    return skin;
}

class CheckedComboBoxTest : public ComboBoxTestBase {
protected:
    void SetUp() override
    {
        ComboBoxTestBase::SetUp();
        // MakeCombo also sets mScreen and mList, so mList can only be read after this call.
        mCombo = MakeCombo<LCheckedComboBox>(CheckedComboSkin());
        ASSERT_TRUE(!!mCombo);
        mChecked = As<LCheckedListBox>(mList);
        ASSERT_TRUE(!!mChecked);
        FillCombo(*mCombo, {"one", "two", "three", "four"});
        mWindow->focused = true;
        mSpy = SpyNotificationClient::Create();
        // The spy is registered on the combo box itself, so it sees only the check changes the
        // combo box passes on from its list.
        mSpy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(mCombo),
                                      TQ::CheckedListBoxNotifications::kItemCheckChange);
    }

    // The user's toggle of the check box of the row showing the item.
    void Toggle(unsigned long item, bool checked)
    {
        // Negative when no row control shows the item; four 18 px rows fit in the 100 px list, so
        // every item here has a row.
        long const row = mChecked->GetItemControlIndexForItem(item);
        ASSERT_GE(row, 0);
        // Writing the row box's value stands for the user's click, unlike SetChecked on the list,
        // which sends no notification.
        mChecked->GetCheckedListBoxItemControlAt(static_cast<unsigned long>(row))->GetCheckBox()->SetValue(checked ? 1.0 : 0.0);
    }

    RCPtr<LCheckedComboBox> mCombo;
    RCPtr<LCheckedListBox> mChecked;
    RCPtr<SpyNotificationClient> mSpy;
};

TEST_F(CheckedComboBoxTest, TheLookIsSevenHigherWhileAnyItemIsChecked)
{
    // The pointer is moved to (500, 400), clear of the combo at (10, 30) and its list below it, so
    // the look is the plain open one before any check.
    mCombo->ShowListBox(true);
    Move(TQ::PointT<long>(500, 400));
    ASSERT_EQ(mCombo->GetActiveLookIndex(), LComboBox::kLookOpen);

    Toggle(0, true);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), LComboBox::kLookOpen + LCheckedComboBox::kCheckedLookOffset);
    EXPECT_TRUE(mCombo->AreAnyItemsChecked());
    EXPECT_TRUE(mCombo->IsChecked(0));
    Toggle(2, true);
    // The same look as the previous check, written as its number: a second checked item keeps the
    // shift.
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 11);
    Toggle(0, false);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 11) << "one item is still checked";
    Toggle(2, false);
    // The look falls back only once the last check is cleared.
    EXPECT_EQ(mCombo->GetActiveLookIndex(), LComboBox::kLookOpen);

    // Item 1 stays checked while the list closes and the focus moves to "other", so the closed and
    // disabled looks must carry the offset too.
    Toggle(1, true);
    mCombo->ShowListBox(false);
    mScreen->GetChild("other")->SetFocus(true);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), LComboBox::kLookClosed + LCheckedComboBox::kCheckedLookOffset);
    mCombo->SetEnabled(false);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), LComboBox::kLookDisabled + LCheckedComboBox::kCheckedLookOffset);
}

// Three user toggles must give three records in order, each with the item index and the new value,
// 1.0 or 0.0.
TEST_F(CheckedComboBoxTest, TheListsCheckChangesReachTheClientsWithTheItemAndValue)
{
    mCombo->ShowListBox(true);
    Toggle(0, true);
    Toggle(3, true);
    Toggle(0, false);
    ASSERT_EQ(mSpy->received.size(), 3u);
    struct Expected {
        long index;
        double value;
    };
    Expected const expected[] = {{0, 1.0}, {3, 1.0}, {0, 0.0}};
    for (size_t i = 0; i < 3; ++i) {
        RCPtr<TQ::LIndexedDataWithValueParam> const record =
            RCPtr<TQ::LIndexedDataWithValueParam>::Downcast(mSpy->received[i].data);
        ASSERT_TRUE(!!record) << i;
        EXPECT_EQ(record->GetIndex(), expected[i].index) << i;
        EXPECT_DOUBLE_EQ(record->GetValue(), expected[i].value) << i;
    }
}

TEST_F(CheckedComboBoxTest, TheHeaderCheckBoxMirrorsTheSelectedItemsCheckAndIcon)
{
    RCPtr<TQ::LButton> const header = mCombo->GetCheckBox();
    ASSERT_TRUE(!!header);
    RCPtr<TQ::LBitmap> const red = TQ::LBitmap::CreateFilledBitmap(TQ::SizeT<long>(1, 1), TQ::ColorF(0xFFFF0000u));
    // Item 1 gets a 1 x 1 red overlay and a program check, which sends no notification.
    mChecked->GetCheckedListBoxItemStateAt(1).SetCheckBoxOverlay(red);
    mChecked->SetChecked(1, true);
    auto const colour = [&] {
        // (10, 10) lies inside the 20 x 20 header.
        return header->GetLook(static_cast<int>(header->GetActiveLookIndex()))->GetColorAtPoint({10, 10}).GetARGB();
    };
    std::uint32_t const plain = colour();
    // The unselected header's colour stands for "no icon", and it must differ from red for the
    // checks below to mean anything.
    ASSERT_NE(plain, 0xFFFF0000u);

    mCombo->SetSelectedIndex(1);
    EXPECT_DOUBLE_EQ(header->GetValue(), 1.0);
    EXPECT_EQ(colour(), 0xFFFF0000u);

    mCombo->SetSelectedIndex(2);
    // Item 2 is unchecked and has no overlay, so the header drops both the check and the icon.
    EXPECT_DOUBLE_EQ(header->GetValue(), 0.0);
    EXPECT_EQ(colour(), plain);

    // Selecting item 1 first sets the header's value to 1, so the step to -1 shows that value
    // being kept rather than cleared.
    mCombo->SetSelectedIndex(1);
    mCombo->SetSelectedIndex(-1);
    EXPECT_DOUBLE_EQ(header->GetValue(), 1.0) << "no item: the check is left as it was";
    EXPECT_EQ(colour(), plain) << "no item: no icon";
}

TEST_F(CheckedComboBoxTest, AnotherSkinKeepsTheSelectedItemsIconOnTheHeader)
{
    RCPtr<TQ::LBitmap> const red = TQ::LBitmap::CreateFilledBitmap(TQ::SizeT<long>(1, 1), TQ::ColorF(0xFFFF0000u));
    mChecked->GetCheckedListBoxItemStateAt(2).SetCheckBoxOverlay(red);
    mCombo->SetSelectedIndex(2);
    mCombo->ShowListBox(true);
    // Re-skinning while the list is open must close the list and rebuild the header still showing
    // the selected item's red overlay.
    EXPECT_EQ(mCombo->InitializeSkin(), Result::OK);
    EXPECT_FALSE(mCombo->IsListVisible());
    RCPtr<TQ::LButton> const header = mCombo->GetCheckBox();
    EXPECT_EQ(header->GetLook(static_cast<int>(header->GetActiveLookIndex()))->GetColorAtPoint({10, 10}).GetARGB(),
              0xFFFF0000u);
}

TEST_F(CheckedComboBoxTest, TheHeaderShowsTheComboBoxsToolTipAndCanLetTheMouseThrough)
{
    RCPtr<TQ::LButton> const header = mCombo->GetCheckBox();
    ASSERT_TRUE(!!header);
    EXPECT_EQ(header->GetTooltipSource().Get(), static_cast<TQ::LControl*>(mCombo.Get()));
    // The combo box starts at (10, 30), so (15, 40) is 5 px across and 10 px down: inside the 20 x
    // 20 header at its left.
    TQ::PointT<long> const onHeader(15, 40);
    Press(onHeader);
    Release(onHeader);
    EXPECT_FALSE(mCombo->IsListVisible()) << "the header takes the press";
    mCombo->SetHeaderCheckBoxIsTransparentToMouse(true);
    Press(onHeader);
    Release(onHeader);
    EXPECT_TRUE(mCombo->IsListVisible()) << "the press goes through to the combo box";
}

TEST_F(CheckedComboBoxTest, ANewItemCountUpdatesTheLook)
{
    // The focus is moved to the neighbour so the combo box is in its closed look.
    mScreen->GetChild("other")->SetFocus(true);
    mChecked->SetChecked(3, true);
    mCombo->UpdateLook();
    ASSERT_EQ(mCombo->GetActiveLookIndex(), LCheckedComboBox::kCheckedLookOffset);
    // The call returns the new count. Dropping item 3 removes the only check, and the look must
    // return to closed without another UpdateLook.
    EXPECT_EQ(mCombo->SetItemCount(3), 3);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), LComboBox::kLookClosed);
}

class CheckedComboBoxSkinsTest : public ComboBoxTestBase {};

TEST_F(CheckedComboBoxSkinsTest, APlainListBoxFailsInitializeAndNoHeaderIsNeeded)
{
    // Three screens go into one document: a checked combo over a plain list box, one without a
    // header, and one built as the icon combo class.
    ComboSkin plainList = CheckedComboSkin("plainList");
    plainList.listClass = "Framework.ListBox";
    plainList.rowTemplate = TemplateRow(kComboRowHeight);
    ComboSkin noHeader = CheckedComboSkin("noHeader", false);
    ComboSkin icons = CheckedComboSkin("icons");
    icons.comboClass = "Framework.ComboBoxWithIcons";
    LoadSkin(ComboScreen(plainList) + ComboScreen(noHeader) + ComboScreen(icons));

    RCPtr<LCheckedComboBox> const failing = OpenCombo<LCheckedComboBox>("plainList");
    ASSERT_TRUE(!!failing);
    // Initialize fails when the list is not a checked list box, yet the check queries still answer
    // false.
    EXPECT_EQ(failing->Initialize(), Result::Fail);
    EXPECT_FALSE(failing->AreAnyItemsChecked());
    EXPECT_FALSE(failing->IsChecked(0));

    RCPtr<LCheckedComboBox> const headless = OpenCombo<LCheckedComboBox>("noHeader");
    ASSERT_TRUE(!!headless);
    // With no header, selection, the text, the mouse setting and re-skinning must all still work.
    EXPECT_TRUE(!headless->GetCheckBox());
    FillCombo(*headless, {"a", "b"});
    EXPECT_EQ(headless->SetSelectedIndex(1), 1);
    EXPECT_EQ(headless->GetControlText().Narrow(), "b");
    headless->SetHeaderCheckBoxIsTransparentToMouse(true);
    EXPECT_EQ(headless->InitializeSkin(), Result::OK);

    // The icon combo class can also be taken as a checked combo box.
    EXPECT_TRUE(!!OpenCombo<LCheckedComboBox>("icons"));
}

}  // namespace
}  // namespace TQTest
