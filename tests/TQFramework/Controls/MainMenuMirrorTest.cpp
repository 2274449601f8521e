/*
 * Checks that MainMenuMirror copies menu descriptors onto a system menu bar and maps between the
 * two. A recording bar turns each call into text in a list the fixture owns, and hands back ids
 * and item places, so the expected lists show the order in which Build walks titles, items,
 * separators and sub-menus. The tests then look ids and descriptors up both ways, send item states
 * by place, clear the bar, and run a mirror that has no bar.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/Controls/MainMenuMirror.h"
#include "TQFramework/Controls/MenuItemDescriptor.h"

namespace TQTest {
namespace {

using TQ::ConstRCPtr;
using TQ::LMenuDescriptor;
using TQ::LMenuItemDescriptor;
using TQ::RCPtr;
using TQ::StringT;

// A system menu bar that records its calls as text, giving titles 200 + k and sub-menus the ids
// of a counter from 401, as the platform bars do.
class RecordingMenuBar : public TQ::ISystemMenuBar {
public:
    // The bar holds a reference to the fixture's list, so the list must outlive the bar that the
    // mirror owns.
    explicit RecordingMenuBar(std::vector<std::string>& calls) : mCalls(calls) {}

    int AddTitle(int place, StringT<> const& title) override
    {
        mCalls.push_back("title " + std::to_string(200 + place) + " " + title.Narrow());
        // The title's id is its place plus 200, so File is 200 and Options 201; the tests'
        // expected ids rest on this.
        return 200 + place;
    }
    unsigned short AppendItem(int menuID, StringT<> const& text, bool checked, bool enabled) override
    {
        mCalls.push_back("item " + std::to_string(menuID) + " " + text.Narrow() + (checked ? " checked" : "") +
                         (enabled ? "" : " disabled"));
        // Places count from 1 within each menu, and separators and sub-menus take a place too, so
        // the first item of a menu answers 1.
        return ++mPlaces[menuID];
    }
    void AppendSeparator(int menuID) override
    {
        mCalls.push_back("separator " + std::to_string(menuID));
        ++mPlaces[menuID];
    }
    // A sub-menu takes a place in its parent and gets the next id of the counter, so the first
    // sub-menu built is 401.
    int AppendSubMenu(int menuID, StringT<> const& text) override
    {
        ++mPlaces[menuID];
        mCalls.push_back("submenu " + std::to_string(menuID) + " " + text.Narrow() + " " + std::to_string(++mCounter));
        return mCounter;
    }
    void AddWindowMenu() override { mCalls.push_back("window menu"); }
    void Clear() override { mCalls.push_back("clear"); }
    void SetItemState(int menuID, unsigned short item, StringT<> const& text, bool checked, bool enabled) override
    {
        mCalls.push_back("state " + std::to_string(menuID) + "/" + std::to_string(item) + " " + text.Narrow() +
                         (checked ? " checked" : "") + (enabled ? "" : " disabled"));
    }

private:
    std::vector<std::string>& mCalls;
    // The last place given in each menu, keyed by menu id; a menu absent from the map starts at 0.
    std::map<int, unsigned short> mPlaces;
    int mCounter = 400;
};

class MainMenuMirrorTest : public ::testing::Test {
protected:
    // In Options, "Allow Downgrade" is appended and then "Recent" is inserted at 1, after it, so
    // the sub-menu is built second and gets 401. From the expected calls, the third argument is
    // enabled and the fourth is checked: Exit (false, false) shows as disabled.
    void SetUp() override
    {
        mFile = LMenuDescriptor::Create();
        mFile->AppendMenuItem("Select Firmware File...", "NID_MENU_FILE_SELECT", true, false);
        mFile->AppendSeparator();
        mFile->AppendMenuItem("Exit", "NID_MENU_FILE_EXIT_REQ", false, false);
        mOptions = LMenuDescriptor::Create();
        RCPtr<LMenuItemDescriptor> const recent = LMenuItemDescriptor::Create("Recent", "", true, false);
        recent->AppendMenuItem("One", "NID_ONE", true, true);
        mOptions->AppendMenuItem("Allow Downgrade", "NID_MENU_OPTIONS_ALLOW_DOWNGRADE", true, true);
        mOptions->InsertMenuItem(1, recent);
    }

    std::vector<TQ::MainMenuMirror::Title> Titles() const
    {
        return {{"File", ConstRCPtr<LMenuDescriptor>(mFile)}, {"Options", ConstRCPtr<LMenuDescriptor>(mOptions)}};
    }

    std::vector<std::string> mCalls;
    RCPtr<LMenuDescriptor> mFile;
    RCPtr<LMenuDescriptor> mOptions;
};

TEST_F(MainMenuMirrorTest, BuildsEveryTitleWithItsItemsAndThenThePlatformMenu)
{
    TQ::MainMenuMirror mirror(std::make_unique<RecordingMenuBar>(mCalls));
    mirror.Build(Titles());
    EXPECT_EQ(mCalls, (std::vector<std::string>{"title 200 File", "item 200 Select Firmware File...",
                                                "separator 200", "item 200 Exit disabled", "title 201 Options",
                                                "item 201 Allow Downgrade checked", "submenu 201 Recent 401",
                                                "item 401 One checked", "window menu"}));
    // Ids come in build order, with the sub-menu's id after both titles.
    EXPECT_EQ(mirror.GetMenuIDs(), (std::vector<int>{200, 201, 401}));

    int id = 0;
    EXPECT_EQ(mirror.GetMenuForDescriptor(ConstRCPtr<LMenuDescriptor>(mOptions), id), TQ::Result::OK);
    EXPECT_EQ(id, 201);
    ConstRCPtr<LMenuDescriptor> menu;
    EXPECT_EQ(mirror.GetDescriptorForMenu(401, menu), TQ::Result::OK);
    // A sub-menu's id maps back to the item descriptor that holds it, not to the menu it sits in.
    EXPECT_EQ(menu.Get(), mOptions->GetItemAt(1).Get());
}

TEST_F(MainMenuMirrorTest, LookupsOfWhatIsNotMirroredFail)
{
    TQ::MainMenuMirror mirror(std::make_unique<RecordingMenuBar>(mCalls));
    mirror.Build(Titles());
    int id = 7;
    EXPECT_EQ(mirror.GetMenuForDescriptor(ConstRCPtr<LMenuDescriptor>(LMenuDescriptor::Create()), id),
              TQ::Result::Fail);
    // A failed lookup writes 0 into the id even though it started at 7.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(mirror.GetMenuForDescriptor(ConstRCPtr<LMenuDescriptor>(), id), TQ::Result::Fail);
    ConstRCPtr<LMenuDescriptor> menu(mFile);
    EXPECT_EQ(mirror.GetDescriptorForMenu(999, menu), TQ::Result::Fail);
    // A failed lookup by id also empties the descriptor that was passed in.
    EXPECT_TRUE(!menu);
}

TEST_F(MainMenuMirrorTest, AnItemStateReachesItsSystemMenuByPlaceFromOne)
{
    TQ::MainMenuMirror mirror(std::make_unique<RecordingMenuBar>(mCalls));
    mirror.Build(Titles());
    mCalls.clear();
    TQ::MenuItemState state;
    state.enabled = true;
    state.checked = false;
    state.text = "Allow Downgrade";
    // Item index 0 reaches the bar as place 1, under the id of the menu that holds it.
    mirror.UpdateItem(ConstRCPtr<LMenuDescriptor>(mOptions), 0, state);
    state.text = "One";
    state.enabled = false;
    mirror.UpdateItem(ConstRCPtr<LMenuDescriptor>(mOptions->GetItemAt(1)), 0, state);
    // A descriptor that was never mirrored makes no call on the bar.
    mirror.UpdateItem(ConstRCPtr<LMenuDescriptor>(LMenuDescriptor::Create()), 0, state);
    EXPECT_EQ(mCalls, (std::vector<std::string>{"state 201/1 Allow Downgrade", "state 401/1 One disabled"}));
}

TEST_F(MainMenuMirrorTest, ClearingRemovesTheMenusOnceAndForgetsThePairs)
{
    TQ::MainMenuMirror mirror(std::make_unique<RecordingMenuBar>(mCalls));
    // An empty build still adds the platform menu, and a second Clear with nothing built calls the
    // bar no more.
    mirror.Build({});
    mirror.Clear();
    mirror.Clear();
    EXPECT_EQ(mCalls, (std::vector<std::string>{"window menu", "clear"}));
    mirror.Build(Titles());
    mirror.Clear();
    int id = 0;
    EXPECT_EQ(mirror.GetMenuForDescriptor(ConstRCPtr<LMenuDescriptor>(mFile), id), TQ::Result::Fail);
    // Clearing after a full build forgets the descriptor-to-id pairs and calls the bar's Clear
    // once more.
    EXPECT_EQ(mCalls.back(), "clear");
}

TEST_F(MainMenuMirrorTest, WithoutABarNothingIsMirrored)
{
    // With a null bar, Build, UpdateItem and Clear still run, and a lookup fails.
    TQ::MainMenuMirror mirror(nullptr);
    mirror.Build(Titles());
    int id = 0;
    EXPECT_EQ(mirror.GetMenuForDescriptor(ConstRCPtr<LMenuDescriptor>(mFile), id), TQ::Result::Fail);
    mirror.UpdateItem(ConstRCPtr<LMenuDescriptor>(mFile), 0, TQ::MenuItemState());
    mirror.Clear();
}

}  // namespace
}  // namespace TQTest
