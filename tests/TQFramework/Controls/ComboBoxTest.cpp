/*
 * Tests the combo box in four groups: where its drop-down list opens, checked both through
 * TQ::PlaceComboList alone and through controls loaded from a skin; how the selected index, the
 * shown text, insertion and the item count keep each other in step; how keys, the mouse and focus
 * open, close and choose; and the editable variant whose text box validates into a selection. The
 * fixture tests build a combo box with ComboBoxTestBase helpers, fill it with FillCombo, then read
 * the open list through mList, ListRect and Selected. The row height implied by the cases is 18
 * px: ten rows give 180.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "TQFramework/Controls/ComboListPlacement.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/ComboBoxFixture.h"

namespace TQTest {
namespace {

namespace Keys = TQ::VirtualKeys;
namespace Result = TQ::Result;
using TQ::ComboListPlacement;

// ---- Where the list opens ----

TEST(ComboListPlacementTest, OpensBelowOrAboveWithTheRoomOfThatSide)
{
    // The inputs are the combo box's top, the window height, the rows' content height and the
    // present and skin maximums; the rest is the expected result: direction, room on the chosen
    // side, maximum and height.
    struct Case {
        char const* what;
        double top, windowHeight, content, currentMaximum, skinMaximum;
        bool downwards;
        double room, maximum, height;
    };
    // A combo box 20 high; below = H - bottom - 5, above = top - 5.
    Case const cases[] = {
        {"rows fit below", 30, 400, 180, 0, 0, true, 345, 0, 180},
        {"rows do not fit below, more room above", 330, 400, 180, 0, 0, false, 325, 0, 180},
        {"rows fit on neither side: the larger one, cut", 330, 400, 540, 0, 0, false, 325, 325, 325},
        {"rows fit below although above is larger", 300, 400, 54, 0, 0, true, 75, 0, 54},
        {"equal room, rows fit on neither side: below", 190, 400, 540, 0, 0, true, 185, 185, 185},
        {"a skin maximum that fits only above", 330, 400, 180, 100, 100, false, 325, 100, 180},
        {"a skin maximum that fits below wins over more room above", 330, 400, 180, 40, 40, true, 45, 40, 45},
        {"a skin maximum that fits nowhere: the rows decide", 330, 400, 180, 500, 500, false, 325, 325, 180},
        {"a skin maximum without a present maximum: the rows decide", 330, 400, 180, 0, 40, false, 325, 40, 180},
    };
    for (Case const& c : cases) {
        // The bottom is always top + 20, so in the first case below = 400 - 50 - 5 = 345 and above
        // = 30 - 5 = 25, and the 180 px of rows fit below.
        ComboListPlacement const p = TQ::PlaceComboList(c.top, c.top + 20, c.windowHeight, c.content,
                                                         c.currentMaximum, c.skinMaximum);
        // Where the rows fit on neither side the room is the larger side and becomes the maximum:
        // at top 330, 540 px of rows give above 325 against below 45, so maximum and height are
        // both 325.
        EXPECT_EQ(p.downwards, c.downwards) << c.what;
        EXPECT_DOUBLE_EQ(p.room, c.room) << c.what;
        EXPECT_DOUBLE_EQ(p.maximum, c.maximum) << c.what;
        EXPECT_DOUBLE_EQ(p.height, c.height) << c.what;
    }
}

// Uses ComboBoxTestBase unchanged; the fixture tests below rely on its mList, mWindow and mScreen
// members.
class ComboBoxTest : public ComboBoxTestBase {};

TEST_F(ComboBoxTest, TheListOpensBelowOrAboveTheComboBoxInWholeRows)
{
    // top is the combo box's y position; items is how many rows it gets; height is the list height
    // expected after opening.
    struct Case {
        int top;
        unsigned long items;
        bool downwards;
        double height;
    };
    // The window is 480 high: at top 410 there are 45 px below and 405 above.
    Case const cases[] = {
        {30, 10, true, 180.0},
        {410, 10, false, 180.0},
        {410, 30, false, 22 * kComboRowHeight},  // 405 cut to whole rows
    };
    std::string document;
    // Both screens go into one skin document, with each top read from the digits after "at":
    // "at410" gives 410.
    for (char const* screen : {"at30", "at410"}) {
        ComboSkin skin;
        skin.screenName = screen;
        skin.top = std::atoi(screen + 2);
        document += ComboScreen(skin);
    }
    LoadSkin(document);
    for (Case const& c : cases) {
        // The screen is named from the case's top, so each case opens its own combo box from the
        // loaded document.
        RCPtr<LComboBox> const combo = OpenCombo(("at" + std::to_string(c.top)).c_str());
        ASSERT_TRUE(!!combo) << c.top;
        FillCombo(*combo, c.items);
        ASSERT_EQ(combo->ShowListBox(true), Result::OK);
        ASSERT_TRUE(combo->IsListVisible());
        TQ::RectT<double> const list = ListRect();
        // For 30 items at top 410 the 540 px of rows fit neither side, so the list takes the 405
        // px above, cut to 22 whole rows of 18 (396).
        EXPECT_DOUBLE_EQ(list.height, c.height) << c.top << " " << c.items;
        double const edge = c.downwards ? list.GetTop() : list.GetBottom();
        // A list that opens downwards starts at the combo box's bottom (top + 20); one that opens
        // upwards ends at its top.
        EXPECT_DOUBLE_EQ(edge, c.downwards ? c.top + 20.0 : c.top) << c.top << " " << c.items;
        EXPECT_TRUE(mList->HasFocus());
    }
}

TEST_F(ComboBoxTest, ASkinMaximumKeepsTheListToWholeRowsWithinIt)
{
    ComboSkin skin;
    skin.listAttributes = R"(YMaxSizeToControl="Self" YMaxSizeAbs="100")";
    RCPtr<LComboBox> const combo = MakeCombo(skin);
    ASSERT_TRUE(!!combo);
    TQ::LayoutMinMaxSize minimum, maximum;
    // With 18 px rows the skin maximum of 100 is cut to five whole rows (90), and the minimum of 0
    // is raised to one row.
    mList->GetMinMaxSize(1, minimum, maximum);
    // The skin left the minimum at 0: one row; the maximum became whole rows.
    EXPECT_DOUBLE_EQ(minimum.absolute, kComboRowHeight);
    EXPECT_DOUBLE_EQ(maximum.absolute, 5.0 * kComboRowHeight);
    mList->GetMinMaxSize(0, minimum, maximum);
    // On axis 0 the minimum is 120, the same as the combo box's width.
    EXPECT_DOUBLE_EQ(minimum.absolute, 120.0);

    FillCombo(*combo, 10);
    combo->ShowListBox(true);
    // Ten rows would need 180 px, but the list stops at the five-row maximum.
    EXPECT_DOUBLE_EQ(ListRect().GetTop(), 50.0);
    EXPECT_DOUBLE_EQ(ListRect().height, 5.0 * kComboRowHeight);
}

// Fills the combo box when it hears that the list is opening.
class FillingClient : public TQ::LNotificationClient {
public:
    // The client lives through the returned RCPtr; the combo box pointer it keeps does not own the
    // combo box.
    static RCPtr<FillingClient> Create(LComboBox* combo) { return RCPtr<FillingClient>(new FillingClient(combo)); }
    TQ::NotificationHandlerResultCode HandleNotification(RCPtr<TQ::LNotificationDistributor> const&,
                                                         TQ::ConstRCPtr<TQ::LNotification> const&) override
    {
        // Appends ten rows on every notification it is registered for, whatever the notification
        // says.
        for (int i = 0; i < 10; ++i)
            mCombo->AppendItem(StringT<>(("Late " + std::to_string(i)).c_str()));
        return TQ::kNotificationHandled;
    }

private:
    explicit FillingClient(LComboBox* combo) : mCombo(combo) {}
    LComboBox* mCombo;
};

// The rows appended during kDropDownOpening are measured for the opening: 10 × 18 = 180 px. The
// combo box shows no item's text, so row 0 is preselected.
TEST_F(ComboBoxTest, ClientsFillTheListWhenItIsOpeningBeforeItIsMeasured)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    RCPtr<FillingClient> const filler = FillingClient::Create(combo.Get());
    filler->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(combo), TQ::ComboBoxNotifications::kDropDownOpening);
    combo->ShowListBox(true);
    EXPECT_EQ(combo->GetItemCount(), 10u);
    EXPECT_DOUBLE_EQ(ListRect().height, 180.0);
    EXPECT_EQ(mList->GetSelectedIndex(), 0);
}

TEST_F(ComboBoxTest, OpeningSelectsTheFirstRowWithExactlyTheShownText)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    // "Beta", "beta" and "beta" differ only in case, so the combo box's own match and the list's
    // exact match land on different rows.
    FillCombo(*combo, {"alpha", "Beta", "beta", "beta", "gamma"});
    // The combo box's own matching ignores case and takes the last match ...
    combo->SetControlText(StringT<>("beta"));
    EXPECT_EQ(combo->GetSelectedIndex(), 3);
    // ... the list, when it opens, the first row showing exactly that text.
    combo->ShowListBox(true);
    EXPECT_EQ(Selected(mList), (std::vector<unsigned long>{2}));

    combo->ShowListBox(false);
    combo->SetControlText(StringT<>("delta"));
    EXPECT_EQ(combo->GetSelectedIndex(), -1);
    combo->ShowListBox(true);
    // When the text names no row the opening list preselects row 0.
    EXPECT_EQ(Selected(mList), (std::vector<unsigned long>{0}));
}

// Row 50 of 60 lies far below the first screenful of rows; a non-negative row-control index shows
// that it was scrolled onto a visible row.
TEST_F(ComboBoxTest, TheOpeningScrollsThePreselectedRowIntoView)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, 60);
    combo->SetSelectedIndex(50);
    combo->ShowListBox(true);
    EXPECT_EQ(Selected(mList), (std::vector<unsigned long>{50}));
    EXPECT_GE(mList->GetItemControlIndexForItem(50), 0);
}

// ---- Selection ----

TEST_F(ComboBoxTest, SelectingShowsTheItemAndTellsTheClientsOnlyOfAnotherItem)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, {"one", "two", "three"});
    RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
    // The spy counts kSelectionChange notifications, which should be sent only when the selected
    // item changes.
    spy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(combo), TQ::ListBoxNotifications::kSelectionChange);

    EXPECT_EQ(combo->SetSelectedIndex(1), 1);
    EXPECT_EQ(combo->GetControlText().Narrow(), "two");
    EXPECT_EQ(Selected(mList), (std::vector<unsigned long>{1}));
    EXPECT_EQ(spy->received.size(), 1u);

    EXPECT_EQ(combo->SetSelectedIndex(1), 1);
    EXPECT_EQ(spy->received.size(), 1u) << "the same item again";

    // Clearing the selection with -1 empties the list's selection but sends no notification.
    EXPECT_EQ(combo->SetSelectedIndex(-1), -1);
    EXPECT_TRUE(Selected(mList).empty());
    EXPECT_EQ(spy->received.size(), 1u) << "clearing";

    // Index 7 is past the three items: the call returns -1 and sends nothing.
    EXPECT_EQ(combo->SetSelectedIndex(7), -1) << "past the items";
    EXPECT_EQ(spy->received.size(), 1u);
}

TEST_F(ComboBoxTest, TheTextSelectsItsItemIgnoringCase)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, {"Red", "Green", "Blue"});
    // The text matches "Green" ignoring case, and the shown text then becomes the stored spelling.
    combo->SetControlText(StringT<>("GREEN"));
    EXPECT_EQ(combo->GetSelectedIndex(), 1);
    EXPECT_EQ(combo->GetControlText().Narrow(), "Green") << "shown as stored in the list";
    // The last argument asks for an exact-case match, so "blue" and "rED" are found only when it
    // is false.
    EXPECT_EQ(combo->GetIndexOfItem(StringT<>("blue"), false), 2);
    EXPECT_EQ(combo->GetIndexOfItem(StringT<>("blue"), true), -1);
    EXPECT_EQ(combo->SelectString(StringT<>("rED"), -1, false), 0);
    EXPECT_EQ(combo->SelectString(StringT<>("rED"), -1, true), -1);
}

TEST_F(ComboBoxTest, InsertingMovesTheSelectedIndexWithItsItem)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, {"a", "b", "c"});
    combo->SetSelectedIndex(1);
    RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
    spy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(combo), TQ::ListBoxNotifications::kSelectionChange);

    // Inserting before the selected "b" (index 1) moves it to 2; inserting at 0 moves it to 3;
    // inserting at 5, the end of five items, leaves it at 3. No selection notification is sent.
    EXPECT_EQ(combo->InsertItem(1, TQ::LStringWrapper::Create(StringT<>("new"))), 1);
    EXPECT_EQ(combo->GetSelectedIndex(), 2);
    EXPECT_EQ(combo->GetControlText().Narrow(), "b");
    EXPECT_EQ(combo->InsertItem(0, TQ::LStringWrapper::Create(StringT<>("first"))), 0);
    EXPECT_EQ(combo->GetSelectedIndex(), 3);
    EXPECT_EQ(combo->InsertItem(5, TQ::LStringWrapper::Create(StringT<>("last"))), 5);
    EXPECT_EQ(combo->GetSelectedIndex(), 3);
    EXPECT_EQ(mList->GetItemString(3).Narrow(), "b");
    EXPECT_TRUE(spy->received.empty());

    // A null item and index 99, past the end, are both rejected, so the count stays at 3 + 3 = 6.
    EXPECT_EQ(combo->InsertItem(0, RCPtr<TQ::LTaggableObject>()), Result::InvalidArgument);
    EXPECT_EQ(combo->InsertItem(99, TQ::LStringWrapper::Create(StringT<>("x"))), Result::InvalidArgument);
    EXPECT_EQ(combo->GetItemCount(), 6u);
}

TEST_F(ComboBoxTest, AnInsertedItemNamedByTheTextIsSelected)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, {"a", "b"});
    // "Later" names none of the rows, so nothing is selected until a matching row arrives.
    combo->SetControlText(StringT<>("Later"));
    ASSERT_EQ(combo->GetSelectedIndex(), -1);
    RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
    spy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(combo), TQ::ListBoxNotifications::kSelectionChange);
    // "later" matches the text ignoring case, so the new row 2 becomes selected, the text takes
    // the row's spelling and one notification goes out.
    combo->AppendItem(StringT<>("later"));
    EXPECT_EQ(combo->GetSelectedIndex(), 2);
    EXPECT_EQ(combo->GetControlText().Narrow(), "later");
    EXPECT_EQ(spy->received.size(), 1u);
}

TEST_F(ComboBoxTest, ASmallerItemCountClearsASelectionItNoLongerHolds)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, 5);
    combo->SetSelectedIndex(2);
    // Cutting to 3 items keeps index 2; cutting to 2 leaves it past the end, so the selection is
    // cleared in the combo box and in the list.
    EXPECT_EQ(combo->SetItemCount(3), 3);
    EXPECT_EQ(combo->GetSelectedIndex(), 2);
    EXPECT_EQ(combo->SetItemCount(2), 2);
    EXPECT_EQ(combo->GetSelectedIndex(), -1);
    EXPECT_TRUE(Selected(mList).empty());
}

TEST_F(ComboBoxTest, AnOpenListIsPlacedAgainForANewItemCount)
{
    ComboSkin skin;
    skin.top = 410;
    RCPtr<LComboBox> const combo = MakeCombo(skin);
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, 2);
    combo->ShowListBox(true);
    // Two rows (36 px) fit in the 45 px below a combo box at 410, so the list starts at 430.
    EXPECT_DOUBLE_EQ(ListRect().height, 36.0);
    EXPECT_DOUBLE_EQ(ListRect().GetTop(), 430.0);
    // 180 px of rows no longer fit below, so the open list flips above and ends at the combo box's
    // top, 410.
    combo->SetItemCount(10);
    EXPECT_DOUBLE_EQ(ListRect().height, 180.0);
    EXPECT_DOUBLE_EQ(ListRect().GetBottom(), 410.0);
}

TEST_F(ComboBoxTest, TheStringTableFillsTheListWithTheInitialSelectionShownQuietly)
{
    ComboSkin skin;
    skin.parameters = R"(<CreateParam ID="INITIAL_SELECTED_INDEX">1</CreateParam>)";
    // Each ITEM.n string-table entry becomes row n, and INITIAL_SELECTED_INDEX picks row 1 without
    // opening the list.
    RCPtr<LComboBox> const combo = MakeCombo(
        skin, {{"ITEM.0", {{"0x0009", "Small"}}}, {"ITEM.1", {{"0x0009", "Medium"}}}, {"ITEM.2", {{"0x0009", "Large"}}}});
    ASSERT_TRUE(!!combo);
    EXPECT_EQ(combo->GetItemCount(), 3u);
    EXPECT_EQ(combo->GetSelectedIndex(), 1);
    EXPECT_EQ(combo->GetControlText().Narrow(), "Medium");
    EXPECT_FALSE(combo->IsListVisible());
    EXPECT_TRUE(mList->IsInMenuMode());
}

TEST_F(ComboBoxTest, WithoutAListBoxInitializeFailsAndEveryListOperationDoesNothing)
{
    ComboSkin skin;
    skin.withList = false;
    // The skin gives this combo box no list box, so every call below either reports Fail or
    // returns -1, 0 or null.
    RCPtr<LComboBox> const combo = MakeCombo(skin);
    ASSERT_TRUE(!!combo);
    EXPECT_EQ(combo->Initialize(), Result::Fail);
    EXPECT_EQ(combo->InitializeSkin(), Result::Fail);
    EXPECT_EQ(combo->ShowListBox(true), Result::Fail);
    EXPECT_FALSE(combo->IsListVisible());
    EXPECT_EQ(combo->SetItemCount(3), Result::Fail);
    EXPECT_EQ(combo->AppendItem(StringT<>("a")), Result::Fail);
    EXPECT_EQ(combo->GetItemCount(), 0u);
    EXPECT_EQ(combo->SetSelectedIndex(0), -1);
    EXPECT_EQ(combo->GetIndexOfItem(StringT<>("a"), false), -1);
    EXPECT_EQ(combo->SelectString(StringT<>("a"), -1, false), -1);
    EXPECT_TRUE(!combo->GetItemData(0));
    combo->SetControlText(StringT<>("text"));
    EXPECT_EQ(combo->GetSelectedIndex(), -1);
}

// The tooltip is empty while the text fits and carries the full text once the look would crop it.
TEST_F(ComboBoxTest, TheToolTipIsTheTextWhileItsLookCropsIt)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    // 10 px a character: twelve fit the 120 px wide combo box.
    FillCombo(*combo, {"Short", "A name much longer than the box"});
    combo->SetSelectedIndex(0);
    EXPECT_EQ(combo->GetToolTipText().Narrow(), "");
    combo->SetSelectedIndex(1);
    EXPECT_EQ(combo->GetToolTipText().Narrow(), "A name much longer than the box");
}

// ---- Keys, mouse and focus ----

TEST_F(ComboBoxTest, DownOrReturnOpensEscapeClosesAndReturnInTheListChooses)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, {"one", "two", "three"});
    mWindow->focused = true;
    // Both Down and Return open a focused combo box and hand focus to the list; Escape then closes
    // it.
    for (TQ::VirtualKey const opener : {Keys::kDown, Keys::kReturn}) {
        combo->SetFocus(true);
        PressKey(opener);
        ASSERT_TRUE(combo->IsListVisible()) << opener;
        EXPECT_TRUE(mList->HasFocus());
        PressKey(Keys::kEscape);
        EXPECT_FALSE(combo->IsListVisible()) << opener;
    }
    combo->SetFocus(true);
    // The first Down opens the list with row 0 preselected, the next two move to row 2, and Return
    // chooses it.
    PressKey(Keys::kDown);
    PressKey(Keys::kDown);
    PressKey(Keys::kDown);
    PressKey(Keys::kReturn);
    EXPECT_FALSE(combo->IsListVisible());
    EXPECT_EQ(combo->GetSelectedIndex(), 2);
    EXPECT_EQ(combo->GetControlText().Narrow(), "three");
}

TEST_F(ComboBoxTest, OtherKeysAreLeftToOthers)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    // Builds a key event from a key and optional modifiers; none of the presses below opens the
    // list.
    auto const key = [](TQ::VirtualKey k, TQ::KeyboardModifiers m = 0) {
        return TQ::LKeyParam::Create(TQ::KeyCode(k, m), true);
    };
    EXPECT_EQ(combo->ProcessKey(key(Keys::kEscape)), 1) << "closed: Escape";
    EXPECT_EQ(combo->ProcessKey(key(Keys::kUp)), 1);
    EXPECT_EQ(combo->ProcessKey(key(Keys::kDown, TQ::Modifier::Shift)), 1);
    EXPECT_FALSE(combo->IsListVisible());
    combo->ShowListBox(true);
    EXPECT_EQ(combo->ProcessKey(key(Keys::kDown)), 1) << "open: Down";
    // A key the open list leaves unhandled is not used by the combo box, and the list stays open.
    EXPECT_EQ(combo->OnUnhandledChildKey(key(Keys::kLeft)), 0);
    EXPECT_TRUE(combo->IsListVisible());
}

TEST_F(ComboBoxTest, APressOpensAndDraggingOntoARowAndReleasingChoosesIt)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, {"one", "two", "three"});
    mWindow->focused = true;
    // (20, 40) lies on the combo box; the press opens the list, and the pointer still over the
    // combo box gives the open-hover look.
    Press(TQ::PointT<long>(20, 40));
    ASSERT_TRUE(combo->IsListVisible());
    EXPECT_EQ(combo->GetActiveLookIndex(), LComboBox::kLookOpenHover);
    TQ::PointT<long> const onThird = InRow(mList, 2);
    // Dragging from the press onto row 2 and releasing there chooses that row and closes the list.
    Move(onThird);
    Release(onThird);
    EXPECT_FALSE(combo->IsListVisible());
    EXPECT_EQ(combo->GetSelectedIndex(), 2);
    EXPECT_EQ(combo->GetControlText().Narrow(), "three");
}

TEST_F(ComboBoxTest, TheListsDragStartsWhereThePressOnTheComboBoxWas)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, 3);
    mWindow->focused = true;
    TQ::PointT<long> const press(20, 40);
    Press(press);
    ASSERT_TRUE(combo->IsListVisible());
    // The spy is registered on the list after it opens, so only the moves from the drag are
    // recorded.
    RCPtr<SpyNotificationClient> const moves = Spy(mList, TQ::ControlNotifications::kMouseMove);
    Move(InRow(mList, 1));
    // The list's drag begins with a move to the press position, in the list's coordinates.
    ASSERT_FALSE(moves->received.empty());
    auto const* first = dynamic_cast<TQ::LPointWithModifiersParam const*>(moves->received[0].data.Get());
    ASSERT_NE(first, nullptr);
    // The first recorded move is the press point made relative to the list's root position.
    EXPECT_EQ(first->GetPoint(), press - TQ::PointT<long>(mList->GetPositionRootCoordinates()));
    Release(InRow(mList, 1));
}

TEST_F(ComboBoxTest, AClickThatReleasesOnTheComboBoxKeepsTheListOpenAReleaseElsewhereClosesIt)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, 3);
    mWindow->focused = true;
    // The first click's release on the combo box leaves the list open; a second click on the combo
    // box closes it.
    Press(TQ::PointT<long>(20, 40));
    Release(TQ::PointT<long>(20, 40));
    EXPECT_TRUE(combo->IsListVisible()) << "the list knows its parent as a combo box";
    Press(TQ::PointT<long>(20, 40));
    Release(TQ::PointT<long>(20, 40));
    EXPECT_FALSE(combo->IsListVisible());
    // A press that opens the list and a release far from it close the list without choosing a row.
    Press(TQ::PointT<long>(20, 40));
    Move(TQ::PointT<long>(400, 300));
    Release(TQ::PointT<long>(400, 300));
    EXPECT_FALSE(combo->IsListVisible());
    EXPECT_EQ(combo->GetSelectedIndex(), -1);
}

TEST_F(ComboBoxTest, TheLookFollowsFocusPointerListAndEnabledState)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, 3);
    mWindow->focused = true;
    // Focus is moved to another control first, so the starting look has neither focus nor hover.
    mScreen->GetChild("other")->SetFocus(true);
    EXPECT_EQ(combo->GetActiveLookIndex(), LComboBox::kLookClosed);
    Move(TQ::PointT<long>(20, 40));
    EXPECT_EQ(combo->GetActiveLookIndex(), LComboBox::kLookHover);
    combo->SetFocus(true);
    EXPECT_EQ(combo->GetActiveLookIndex(), LComboBox::kLookFocusHover);
    Move(TQ::PointT<long>(500, 300));
    // Moving the pointer away keeps the focus look; opening the list and hovering over the combo
    // box again choose the open looks.
    EXPECT_EQ(combo->GetActiveLookIndex(), LComboBox::kLookFocus);
    combo->ShowListBox(true);
    EXPECT_EQ(combo->GetActiveLookIndex(), LComboBox::kLookOpen);
    Move(TQ::PointT<long>(20, 40));
    EXPECT_EQ(combo->GetActiveLookIndex(), LComboBox::kLookOpenHover);
    combo->ShowListBox(false);
    combo->SetEnabled(false);
    EXPECT_EQ(combo->GetActiveLookIndex(), LComboBox::kLookDisabled);
}

TEST_F(ComboBoxTest, TheFocusMovingAwayClosesTheList)
{
    RCPtr<LComboBox> const combo = MakeCombo(ComboSkin());
    ASSERT_TRUE(!!combo);
    FillCombo(*combo, 3);
    mWindow->focused = true;
    combo->SetFocus(true);
    combo->ShowListBox(true);
    // Focus passing to a control outside the combo box and its list closes the list.
    mScreen->GetChild("other")->SetFocus(true);
    EXPECT_FALSE(combo->IsListVisible());
}

// ---- The editable combo box ----

class EditableComboBoxTest : public ComboBoxTestBase {
protected:
    // Builds an editable combo box with three rows and registers one spy on the combo box for
    // validation, text and selection notifications, so tests can check their order.
    void SetUp() override
    {
        ComboBoxTestBase::SetUp();
        ComboSkin skin;
        skin.comboClass = "Framework.ComboTextBox";
        skin.editable = true;
        mCombo = MakeCombo(skin);
        ASSERT_TRUE(!!mCombo);
        mField = mCombo->GetComboTextBox();
        ASSERT_TRUE(!!mField);
        FillCombo(*mCombo, {"Apple", "Banana", "Cherry"});
        mWindow->focused = true;
        mSpy = SpyNotificationClient::Create();
        for (char const* id : {TQ::TextBoxNotifications::kValidating, TQ::TextBoxNotifications::kValidated,
                               TQ::TextBoxNotifications::kTextChange, TQ::ListBoxNotifications::kSelectionChange})
            mSpy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(mCombo), id);
    }

    // Sends each character to the text box as a key press, using the character code as the key
    // code.
    void Type(std::string const& text)
    {
        for (char const c : text)
            mField->ProcessKey(TQ::LKeyParam::Create(TQ::KeyCode(static_cast<unsigned short>(c), 0), true));
    }

    // The ids of the received notifications, in the order they arrived.
    std::vector<std::string> Received() const
    {
        std::vector<std::string> ids;
        for (auto const& r : mSpy->received)
            ids.push_back(StringT<>(r.id).Narrow());
        return ids;
    }

    RCPtr<LComboBox> mCombo;
    RCPtr<TQ::LTextBox> mField;
    RCPtr<SpyNotificationClient> mSpy;
};

TEST_F(EditableComboBoxTest, ReturnSelectsTheItemTheTextNamesInAnyCaseAndShowsItAsStored)
{
    EXPECT_TRUE(mCombo->IsEditable());
    mField->SetFocus(true);
    // Notifications from SetUp and from giving focus are dropped, so only typing and Return are
    // counted.
    mSpy->received.clear();
    Type("bAnAnA");
    mField->ProcessKey(TQ::LKeyParam::Create(TQ::KeyCode(Keys::kReturn, 0), true));
    EXPECT_EQ(mCombo->GetSelectedIndex(), 1);
    EXPECT_EQ(mCombo->GetControlText().Narrow(), "Banana");
    EXPECT_EQ(mField->GetControlText().Narrow(), "Banana");
    std::vector<std::string> const ids = Received();
    // Each typed character adds a text change; Return adds the last four ids, and those four are
    // checked from the end.
    ASSERT_GE(ids.size(), 4u);
    // The typing, then the validation passed on around the selection it makes.
    EXPECT_EQ(ids[0], TQ::TextBoxNotifications::kTextChange);
    EXPECT_EQ(ids[ids.size() - 4], TQ::TextBoxNotifications::kValidating);
    EXPECT_EQ(ids[ids.size() - 3], TQ::TextBoxNotifications::kTextChange);
    EXPECT_EQ(ids[ids.size() - 2], TQ::ListBoxNotifications::kSelectionChange);
    EXPECT_EQ(ids[ids.size() - 1], TQ::TextBoxNotifications::kValidated);
}

TEST_F(EditableComboBoxTest, AValidatedTextThatNamesNoItemClearsTheSelection)
{
    mCombo->SetSelectedIndex(2);
    ASSERT_EQ(mField->GetControlText().Narrow(), "Cherry");
    mField->SetFocus(true);
    // The added character makes the text name no row, so validation clears the selection in the
    // combo box and in the list.
    Type("x");
    mField->ProcessKey(TQ::LKeyParam::Create(TQ::KeyCode(Keys::kReturn, 0), true));
    EXPECT_EQ(mCombo->GetSelectedIndex(), -1);
    EXPECT_TRUE(Selected(mList).empty());
}

TEST_F(EditableComboBoxTest, TheFocusGoingToTheTextBoxClosesTheList)
{
    mCombo->SetFocus(true);
    mCombo->ShowListBox(true);
    ASSERT_TRUE(mCombo->IsListVisible());
    // Focus moving from the combo box into its own text box still closes the list.
    mField->SetFocus(true);
    EXPECT_FALSE(mCombo->IsListVisible());
}

TEST_F(EditableComboBoxTest, ChoosingARowPutsItsTextInTheTextBox)
{
    mCombo->ShowListBox(true);
    // Selecting row 0 and then activating it is the path a chosen row takes; it closes the list,
    // fills the text box and puts the caret at 0.
    mList->SetSelected(0, -1, true);
    mList->OnItemActivate(0);
    EXPECT_FALSE(mCombo->IsListVisible());
    EXPECT_EQ(mField->GetControlText().Narrow(), "Apple");
    EXPECT_EQ(mField->GetCaretPosition(), 0);
}

TEST_F(ComboBoxTest, BothSkinClassesCreateTheComboBox)
{
    char const* const classes[] = {"Framework.ComboBox", "Framework.ComboTextBox"};
    std::string document;
    // Each class gets its own screen, named by the class, in one shared skin document.
    for (char const* comboClass : classes) {
        ComboSkin skin;
        skin.comboClass = comboClass;
        skin.screenName = comboClass;
        document += ComboScreen(skin);
    }
    LoadSkin(document);
    for (char const* comboClass : classes)
        EXPECT_TRUE(!!OpenCombo(comboClass)) << comboClass;
}

}  // namespace
}  // namespace TQTest
