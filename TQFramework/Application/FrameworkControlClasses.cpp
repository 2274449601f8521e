#include "TQFramework/Application/FrameworkControlClasses.h"

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/CheckedComboBox.h"
#include "TQFramework/Controls/ComboBox.h"
#include "TQFramework/Controls/ComboMenu.h"
#include "TQFramework/Controls/ComboSlider.h"
#include "TQFramework/Controls/FileDropper.h"
#include "TQFramework/Controls/Knob.h"
#include "TQFramework/Controls/Label.h"
#include "TQFramework/Controls/LevelMeter.h"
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
#include "TQFramework/Defs/Exceptions/TQException.h"

namespace TQ {

namespace {

// A class of the control library that does not exist yet is created as a plain control; the
// comment names the class each entry stands for.
template <class T>
constexpr LControlFactory::CreateFunction Creator()
{
    return &LControl::Create<T>;
}

}  // namespace

FrameworkControlClass const kFrameworkControlClasses[35] = {
    {"Button", Creator<LButton>()},
    {"OverlayButton", Creator<LControl>()},              // LListBoxItem
    {"ListBox", Creator<LControl>()},                    // LListBox
    {"listboxNoScroll", Creator<LControl>()},            // LListBox
    {"ListBoxItem", Creator<LControl>()},                // LListBoxItem
    {"CheckedListBox", Creator<LControl>()},             // LCheckedListBox
    {"CheckedListBoxItem", Creator<LControl>()},         // LCheckedListBoxItem
    {"ListBoxWithIcons", Creator<LControl>()},           // LCheckedListBox
    {"listbox2ColumnSortable", Creator<LMultiColumnListBox>()},
    {"ScrollBar", Creator<LScrollbar>()},
    {"ScrollChannel", Creator<LPanel>()},
    {"ComboBox", Creator<LComboBox>()},
    {"ComboTextBox", Creator<LComboBox>()},
    {"CheckedComboBox", Creator<LCheckedComboBox>()},
    {"ComboBoxWithIcons", Creator<LCheckedComboBox>()},
    {"ComboSlider", Creator<LComboSlider>()},
    {"ComboSlider.DropDownPanel", Creator<LPanel>()},
    {"Slider", Creator<LSlider>()},
    {"Knob", Creator<LKnob>()},
    {"TabControl", Creator<LTabControl>()},
    {"Label", Creator<LLabel>()},
    {"TextBox", Creator<LTextBox>()},
    {"NumericUpDown", Creator<LNumericUpDown>()},
    {"Panel", Creator<LPanel>()},
    {"ToolTip", Creator<LToolTip>()},
    {"PopupMenu", Creator<LPopupMenu>()},
    {"MenuItem", Creator<LMenuListBoxItem>()},
    {"ComboMenu", Creator<LComboMenu>()},
    {"MainMenu", Creator<LMainMenu>()},
    {"FileDropper", Creator<LFileDropper>()},
    {"StatusBar", Creator<LStatusBar>()},
    {"SplitterH", Creator<LSplitterH>()},
    {"SplitterV", Creator<LSplitterV>()},
    {"LevelMeter", Creator<LLevelMeter>()},
    {"ProgressBar", Creator<LProgressBar>()},
};

void RegisterFrameworkControlClasses(RCPtr<LControlFactory> const& factory)
{
    TQ_CHECK_RESULT(!factory ? Result::Fail : Result::OK);
    for (FrameworkControlClass const& entry : kFrameworkControlClasses)
        TQ_CHECK_RESULT(factory->RegisterControlClass(StringT<>("Framework.") + StringT<>(entry.name), entry.create));
}

}  // namespace TQ
