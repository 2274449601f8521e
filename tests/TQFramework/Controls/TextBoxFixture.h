// The text box tests' screen: a field and a neighbour that can take the focus, with helpers
// that type, press keys and click through the field's own input entry points.
#pragma once

#include <clocale>
#include <string>
#include <vector>

#include "TQFramework/Controls/TextBox.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/VirtualKeyCodes.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {

namespace TextBoxTesting {
using TQ::KeyCode;
using TQ::KeyboardModifiers;
using TQ::LTextBox;
using TQ::RCPtr;
using TQ::StringT;
namespace Result = TQ::Result;
namespace Keys = TQ::VirtualKeys;
namespace Modifier = TQ::Modifier;
}  // namespace TextBoxTesting
using namespace TextBoxTesting;

// A 300 x 30 field at (20, 20) with all fourteen looks, and a button-like neighbour to take
// the focus. The measuring fake gives every storage unit 10 px.
inline std::string const kTextBoxSkin = R"(
  <SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
              XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="200"><Skin Name="screen" LookList="one"/>
    <SubControl Class="Framework.TextBox" Name="field" XPositionAbs="20" YPositionAbs="20" XSizeToControl="Self"
                XSizeAbs="300" YSizeToControl="Self" YSizeAbs="30" TabStop="1"><Skin Name="field" LookList="fourteen"/></SubControl>
    <SubControl Class="Test.Screen" Name="other" XPositionAbs="20" YPositionAbs="100" XSizeToControl="Self"
                XSizeAbs="50" YSizeToControl="Self" YSizeAbs="20" TabStop="2"><Skin Name="other" LookList="one"/></SubControl>
  </SubControl>)";

// Storage units of a UTF-8 text in this build's framework text.
inline int Units(char const* utf8)
{
    return static_cast<int>(StringT<>(StringT<char, unsigned short>(utf8)).GetLength());
}

inline std::string Narrow(StringT<> const& text)
{
    return text.Narrow();
}

// Letters of every script count as printable only in a locale that classifies them.
class UTF8CharacterLocale {
public:
    UTF8CharacterLocale() : mFormer(std::setlocale(LC_CTYPE, nullptr)) { std::setlocale(LC_CTYPE, "C.UTF-8"); }
    ~UTF8CharacterLocale() { std::setlocale(LC_CTYPE, mFormer.c_str()); }

private:
    std::string mFormer;
};

class TextBoxTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen"});
        mWindow->focused = false;
        LoadSkin(kTextBoxSkin);
        MakeScreen();
    }

    void MakeScreen()
    {
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
        mField = As<LTextBox>(mScreen->GetChild("field"));
        ASSERT_TRUE(!!mField);
        mSpy = TQ::Testing::SpyNotificationClient::Create();
        for (char const* id : {TQ::TextBoxNotifications::kTextChange, TQ::TextBoxNotifications::kValidating,
                               TQ::TextBoxNotifications::kValidated})
            mSpy->RegisterForNotification(mField, id);
    }

    TQ::TQResult Key(KeyCode const& key) { return mField->ProcessKey(TQ::LKeyParam::Create(key, true)); }
    TQ::TQResult Press(TQ::VirtualKey key, KeyboardModifiers modifiers = 0) { return Key(KeyCode(key, modifiers)); }
    TQ::TQResult Type(unsigned short unit) { return Key(KeyCode(unit, KeyboardModifiers(0))); }
    void TypeText(std::u16string const& units)
    {
        for (char16_t const unit : units)
            Type(static_cast<unsigned short>(unit));
    }

    void Focus()
    {
        mWindow->focused = true;
        ASSERT_EQ(mField->SetFocus(true), Result::OK);
    }

    // The field's text, caret and selection in one line, for readable comparisons.
    std::string State() const
    {
        return Narrow(mField->GetControlText()) + " caret " + std::to_string(mField->GetCaretPosition()) + " sel " +
               std::to_string(mField->GetSelectionStart()) + "+" + std::to_string(mField->GetSelectionLength());
    }

    void ClickAt(long x, bool doubleClick = false, KeyboardModifiers modifiers = 0)
    {
        TQ::PointT<long> const point(20 + x, 35);
        mWindow->mouse = point;
        mWindow->buttons |= TQ::MouseButtons::Left;
        mWindow->GetRootWindow()->OnMouseButton(doubleClick ? TQ::MouseTypeDoubleClickPress : TQ::MouseTypePress,
                                                TQ::MouseButtons::Left, modifiers, point);
        mWindow->buttons &= ~TQ::MouseButtons::Left;
        mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, modifiers, point);
    }

    size_t Count(char const* id) const
    {
        size_t n = 0;
        for (auto const& received : mSpy->received)
            n += StringT<>(received.id).Narrow() == id ? 1 : 0;
        return n;
    }

    RCPtr<TQ::LControl> mScreen;
    RCPtr<LTextBox> mField;
    RCPtr<TQ::Testing::SpyNotificationClient> mSpy;
};

}  // namespace TQTest
