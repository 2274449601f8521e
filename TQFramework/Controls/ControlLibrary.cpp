/*
 * Maps every skin class name of the control library to the function that creates its control
 * class, and registers them all with a control factory in table order. Several names share one
 * class: "Framework.ComboBox" and "Framework.ComboTextBox" both create LComboBox, and
 * "Framework.Panel", "Framework.ScrollChannel" and "Framework.ComboSlider.DropDownPanel" all
 * create LPanel. So the name selects the skin entry, while the class selects the behaviour.
 * kClassCount follows the table by itself, so adding a row needs no other change.
 */
#include "TQFramework/Controls/ControlLibrary.h"

#include <iterator>

#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/CheckedComboBox.h"
#include "TQFramework/Controls/CheckedListBox.h"
#include "TQFramework/Controls/ComboBox.h"
#include "TQFramework/Controls/ComboMenu.h"
#include "TQFramework/Controls/ComboSlider.h"
#include "TQFramework/Controls/FileDropper.h"
#include "TQFramework/Controls/Knob.h"
#include "TQFramework/Controls/Label.h"
#include "TQFramework/Controls/LevelMeter.h"
#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/Controls/ListBoxItem.h"
#include "TQFramework/Controls/MainMenu.h"
#include "TQFramework/Controls/MenuItem.h"
#include "TQFramework/Controls/MultiColumnListBox.h"
#include "TQFramework/Controls/NumericUpDown.h"
#include "TQFramework/Controls/Panel.h"
#include "TQFramework/Controls/PopupMenu.h"
#include "TQFramework/Controls/ProgressBar.h"
#include "TQFramework/Controls/Scrollbar.h"
#include "TQFramework/Controls/Slider.h"
#include "TQFramework/Controls/Splitter.h"
#include "TQFramework/Controls/StatusBar.h"
#include "TQFramework/Controls/TabControl.h"
#include "TQFramework/Controls/TextBox.h"
#include "TQFramework/Controls/ToolTip.h"

namespace TQ::ControlLibrary {

// Registration follows this order. The "Framework.ComboSlider.DropDownPanel" row gives the panel
// that the combo slider looks up as its "dropDownPanel" child a class of its own.
ControlClass const kClasses[] = {
    {"Framework.Button", &LControl::Create<LButton>},
    {"Framework.OverlayButton", &LControl::Create<LListBoxItem>},
    {"Framework.ListBox", &LControl::Create<LListBox>},
    {"Framework.listboxNoScroll", &LControl::Create<LListBox>},
    {"Framework.ListBoxItem", &LControl::Create<LListBoxItem>},
    {"Framework.CheckedListBox", &LControl::Create<LCheckedListBox>},
    {"Framework.CheckedListBoxItem", &LControl::Create<LCheckedListBoxItem>},
    {"Framework.ListBoxWithIcons", &LControl::Create<LCheckedListBox>},
    {"Framework.listbox2ColumnSortable", &LControl::Create<LMultiColumnListBox>},
    {"Framework.ScrollBar", &LControl::Create<LScrollbar>},
    {"Framework.ScrollChannel", &LControl::Create<LPanel>},
    {"Framework.ComboBox", &LControl::Create<LComboBox>},
    {"Framework.ComboTextBox", &LControl::Create<LComboBox>},
    {"Framework.CheckedComboBox", &LControl::Create<LCheckedComboBox>},
    {"Framework.ComboBoxWithIcons", &LControl::Create<LCheckedComboBox>},
    {"Framework.ComboSlider", &LControl::Create<LComboSlider>},
    {"Framework.ComboSlider.DropDownPanel", &LControl::Create<LPanel>},
    {"Framework.Slider", &LControl::Create<LSlider>},
    {"Framework.Knob", &LControl::Create<LKnob>},
    {"Framework.TabControl", &LControl::Create<LTabControl>},
    {"Framework.Label", &LControl::Create<LLabel>},
    {"Framework.TextBox", &LControl::Create<LTextBox>},
    {"Framework.NumericUpDown", &LControl::Create<LNumericUpDown>},
    {"Framework.Panel", &LControl::Create<LPanel>},
    {"Framework.ToolTip", &LControl::Create<LToolTip>},
    {"Framework.PopupMenu", &LControl::Create<LPopupMenu>},
    {"Framework.MenuItem", &LControl::Create<LMenuListBoxItem>},
    {"Framework.ComboMenu", &LControl::Create<LComboMenu>},
    {"Framework.MainMenu", &LControl::Create<LMainMenu>},
    {"Framework.FileDropper", &LControl::Create<LFileDropper>},
    {"Framework.StatusBar", &LControl::Create<LStatusBar>},
    {"Framework.SplitterH", &LControl::Create<LSplitterH>},
    {"Framework.SplitterV", &LControl::Create<LSplitterV>},
    {"Framework.LevelMeter", &LControl::Create<LLevelMeter>},
    {"Framework.ProgressBar", &LControl::Create<LProgressBar>},
};
// The header declares the array without a bound, so other files learn its length (35 rows) only
// through this count, which std::size takes from the initializer.
unsigned long const kClassCount = static_cast<unsigned long>(std::size(kClasses));

TQResult RegisterClasses(LControlFactory& factory)
{
    // The loop stops at the first result other than Result::OK and returns it. Rows registered
    // before it stay registered, and later rows are not tried. An empty table would give
    // Result::OK.
    for (ControlClass const& entry : kClasses)
        if (TQResult const result = factory.RegisterControlClass(entry.className, entry.create); result != Result::OK)
            return result;
    return Result::OK;
}

}  // namespace TQ::ControlLibrary
