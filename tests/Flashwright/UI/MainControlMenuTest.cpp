// The screen's menu commands and the item states it gives the menus: the Allow Downgrade check
// mark, and Select Firmware File... and Allow Downgrade disabled and refused during an update.
#include <string>

#include "Flashwright/Engine/LFirmwareUpdateProgressNotificationData.h"
#include "TQFramework/Controls/MainMenu.h"
#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Controls/MenuItemState.h"
#include "tests/Flashwright/UI/ScreenFixture.h"
#include "tests/support/GateClock.h"

namespace TQTest {
namespace {

using Names = std::set<std::string>;
using TQ::RCPtr;
namespace Commands = TQ::MainControlNotifications;

class MainControlMenu : public ScreenFixture {
protected:
    // The state the screen gives an item that the menu holds unchecked and, unless said, enabled.
    TQ::MenuItemState ItemState(char const* command, bool enabled = true) const
    {
        TQ::MenuItemState state;
        state.enabled = enabled;
        state.text = "text";
        EXPECT_EQ(screen->UpdateMenuItemState(TQ::ConstRCPtr<TQ::LMenuDescriptor>(), 0, command, state),
                  TQ::Result::OK);
        return state;
    }
    bool AllowDowngrade() const { return application->processor->GetUpdateEngineInterface()->IsAllowDowngrade(); }
};

TEST_F(MainControlMenu, AllowDowngradeTogglesTheCheckMarkAndKeepsTheState)
{
    Plug(0x1003);
    Start(CommandLineFor(WriteFirmware(0x1003)));
    Names const notNeeded = VisibleStateControls();
    ASSERT_EQ(notNeeded, (Names{"buttonExit", "labelUpdateNotNeeded"}));
    EXPECT_FALSE(ItemState(Commands::kMenuAllowDowngrade).checked);
    ChooseMenuCommand(Commands::kMenuAllowDowngrade);
    EXPECT_TRUE(AllowDowngrade());
    EXPECT_TRUE(ItemState(Commands::kMenuAllowDowngrade).checked);
    // The versions are not compared again until a file is selected.
    EXPECT_EQ(VisibleStateControls(), notNeeded);
    ChooseMenuCommand(Commands::kMenuAllowDowngrade);
    EXPECT_FALSE(AllowDowngrade());
    EXPECT_FALSE(ItemState(Commands::kMenuAllowDowngrade).checked);
}

TEST_F(MainControlMenu, OtherItemsAndFieldsStayAsTheMenuHasThem)
{
    Start(CommandLineFor(WriteFirmware(0x1003)));
    for (char const* command : {Commands::kMenuSelectFirmwareFile, Commands::kMenuExit, "NID_EDIT_COPY_REQ"}) {
        TQ::MenuItemState const state = ItemState(command);
        EXPECT_TRUE(state.enabled) << command;
        EXPECT_FALSE(state.checked) << command;
        EXPECT_EQ(state.text, "text") << command;
    }
    EXPECT_TRUE(ItemState(Commands::kMenuAllowDowngrade).enabled);
}

// The screen's menu bar asks the screen: its own item updater answers as the screen does.
TEST_F(MainControlMenu, TheMenuBarAsksTheScreenForItsItemStates)
{
    Start(CommandLineFor(WriteFirmware(0x1003)));
    RCPtr<TQ::LMainMenu> const menu = RCPtr<TQ::LMainMenu>::Downcast(screen->GetChild("mainMenu"));
    ASSERT_TRUE(!!menu);
    ChooseMenuCommand(Commands::kMenuAllowDowngrade);
    TQ::MenuItemState state;
    state.enabled = true;
    menu->UpdateMenuItemState(TQ::ConstRCPtr<TQ::LMenuDescriptor>(), 0, Commands::kMenuAllowDowngrade, state);
    EXPECT_TRUE(state.checked);
    EXPECT_TRUE(state.enabled);
}

// A file chosen during an update would make the engine check it and search and poll the device on
// this thread while the worker streams blocks to it; Allow Downgrade would re-apply the start
// state and show Update and Exit mid-upload. Both are disabled in the menus and refused, also
// when their command was queued just before the update began.
TEST_F(MainControlMenu, SelectFileAndAllowDowngradeAreDisabledAndRefusedDuringAnUpdate)
{
    Plug(0x1002);
    RCPtr<GateClock> const gate(new GateClock);
    Start(CommandLineFor(WriteFirmware(0x1003)), RCPtr<LWaitClock>(gate.Get()));
    ClickButton("buttonNext");
    gate->WaitUntilPaused();
    Send(application->GetDefaultNotificationCenter(), NID_FIRMWARE_UPDATE_PROGRESS,
         LFirmwareUpdateProgressNotificationData::Create(0.0, 0, false, true));
    Names const inProcess = {"labelUpdateInProcess", "progressBar"};
    ASSERT_EQ(VisibleStateControls(), inProcess);

    for (char const* command : {Commands::kMenuSelectFirmwareFile, Commands::kMenuAllowDowngrade})
        EXPECT_FALSE(ItemState(command).enabled) << command;
    EXPECT_TRUE(ItemState(Commands::kMenuExit).enabled);
    // The check mark still tells the setting.
    EXPECT_FALSE(ItemState(Commands::kMenuAllowDowngrade).checked);

    // A dialog would block this thread: the command returns at once, changing nothing.
    ChooseMenuCommand(Commands::kMenuSelectFirmwareFile);
    ChooseMenuCommand(Commands::kMenuAllowDowngrade);
    EXPECT_FALSE(AllowDowngrade());
    EXPECT_EQ(VisibleStateControls(), inProcess);

    gate->Open();
    ASSERT_TRUE(TickUntilUpdateEnded());
    // The menu still holds the items as disabled during the update.
    for (char const* command : {Commands::kMenuSelectFirmwareFile, Commands::kMenuAllowDowngrade})
        EXPECT_TRUE(ItemState(command, false).enabled) << command;
    ChooseMenuCommand(Commands::kMenuAllowDowngrade);
    EXPECT_TRUE(AllowDowngrade());
}

}  // namespace
}  // namespace TQTest
