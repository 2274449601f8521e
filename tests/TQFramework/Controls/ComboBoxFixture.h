// The combo box tests' screen: a combo box 120 by 20 at (10, top) of a screen as large as the
// window (640 by 480), its list box of rows 18 px high hanging below it, an optional text box,
// and a neighbour that can take the focus. Built on the list-box fixture's input helpers.
#pragma once

#include <string>

#include "TQFramework/Controls/ComboBox.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/VirtualKeyCodes.h"
#include "tests/TQFramework/Controls/ListBoxFixture.h"

namespace TQTest {

using TQ::LComboBox;

// A test that makes several screens loads them as one document, each named differently.
struct ComboSkin {
    char const* screenName = "screen";
    char const* comboClass = "Framework.ComboBox";
    int top = 30;
    bool editable = false;
    bool withList = true;
    // Extra attributes of the list box (its skin's minimum and maximum sizes).
    std::string listAttributes;
    // Create parameters of the combo box ("CreateParam" elements).
    std::string parameters;
    char const* listClass = "Framework.ListBox";
    // The list's row template; empty: rows 18 px high.
    std::string rowTemplate;
    // More children of the combo box.
    std::string children;
};

inline int const kComboRowHeight = 18;
inline int const kWindowHeight = 480;

inline std::string ComboScreen(ComboSkin const& skin)
{
    std::string const parameters =
        skin.parameters.empty() ? std::string() : "<CreateParamList>" + skin.parameters + "</CreateParamList>";
    std::string const list =
        !skin.withList
            ? std::string()
            : std::string(R"(<SubControl Class=")") + skin.listClass +
                  R"(" Name="listBox" ClipToParent="false" Z_Order="999" YPositionToControl="Parent"
                  YPositionRel="1" XSizeToControl="Self" XSizeAbs="120" YSizeToControl="Self" YSizeAbs="100" )" +
                  skin.listAttributes + R"(><Skin Name="list" LookList="three"/>)" + ScrollViewBarsSkin(kListParts) +
                  (skin.rowTemplate.empty() ? TemplateRow(kComboRowHeight) : skin.rowTemplate) + "</SubControl>";
    std::string const textBox =
        !skin.editable ? std::string()
                       : R"(<SubControl Class="Framework.TextBox" Name="textBox" XSizeToControl="Self" XSizeAbs="100"
                            YSizeToControl="Self" YSizeAbs="20" TabStop="1"><Skin Name="field" LookList="fourteen"/></SubControl>)";
    return std::string(R"(<SubControl Class="Test.Screen" Name=")") + skin.screenName +
           R"(" XPositionToControl="Screen" YPositionToControl="Screen" XSizeToControl="Self" XSizeAbs="640"
                YSizeToControl="Self" YSizeAbs="480"><Skin Name="screen" LookList="one"/>
              <SubControl Class=")" +
           skin.comboClass + R"(" Name="combo" XPositionAbs="10" YPositionAbs=")" + std::to_string(skin.top) +
           R"(" XSizeToControl="Self" XSizeAbs="120" YSizeToControl="Self" YSizeAbs="20" TabStop="1">
                <Skin Name="combo" LookList="fourteen"/>)" +
           parameters + list + textBox + skin.children + R"(</SubControl>
              <SubControl Class="Test.Screen" Name="other" XPositionAbs="300" YPositionAbs="10" XSizeToControl="Self"
                          XSizeAbs="50" YSizeToControl="Self" YSizeAbs="20" TabStop="2"><Skin Name="other" LookList="one"/></SubControl>
            </SubControl>)";
}

class ComboBoxTestBase : public ListBoxTest {
protected:
    // The combo box of that skin (null when none was created), with its list and the screen.
    template <class Combo = LComboBox>
    RCPtr<Combo> MakeCombo(ComboSkin const& skin, std::vector<TQ::Testing::TestString> const& strings = {})
    {
        LoadSkin(ComboScreen(skin));
        if (!strings.empty())
            LoadStrings({{"Test.Screen|combo", strings}});
        return OpenCombo<Combo>(skin.screenName);
    }

    // The combo box of a screen of the skin already loaded (several screens are loaded as one
    // document).
    template <class Combo = LComboBox>
    RCPtr<Combo> OpenCombo(char const* screenName)
    {
        mScreen = CreateTop(screenName);
        if (!mScreen)
            return RCPtr<Combo>();
        RCPtr<Combo> const combo = As<Combo>(mScreen->GetChild("combo"));
        mList = !combo ? RCPtr<LListBox>() : combo->GetComboListBox();
        return combo;
    }

    static void FillCombo(LComboBox& combo, std::vector<char const*> const& texts)
    {
        for (char const* text : texts)
            combo.AppendItem(StringT<>(text));
    }
    static void FillCombo(LComboBox& combo, unsigned long count)
    {
        for (unsigned long i = 0; i < count; ++i)
            combo.AppendItem(StringT<>(("Item " + std::to_string(i)).c_str()));
    }

    // A key through the root window, to the focused control first.
    void PressKey(TQ::VirtualKey key)
    {
        mWindow->GetRootWindow()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(key, 0), true));
    }

    // The list's rectangle in window coordinates.
    TQ::RectT<double> ListRect() const
    {
        return TQ::RectT<double>(mList->GetPositionRootCoordinates(), mList->GetSize());
    }

    RCPtr<TQ::LControl> mScreen;
    RCPtr<LListBox> mList;
};

}  // namespace TQTest
