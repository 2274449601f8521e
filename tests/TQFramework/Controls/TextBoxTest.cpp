/*
 * Exercises the text box through the fixture's key, typing and mouse helpers, comparing State
 * (text, caret and selection in one line) after each step. The key table runs on a fixed "hello
 * world"; keys or modifier mixes the field doesn't handle return 1 and go on, and a key release
 * changes nothing. Typing cases cover the character set, control characters, locale-classified
 * letters, surrogate pairs and a replaced selection, and they check that no step, hit or selection
 * end lands inside a character of several units. The rest covers notifications, Return validation
 * by an owner that may replace or refuse, hits and boxes under the 10 px per unit fake, caret
 * blink timing, looks, the context menu and reskinning.
 */
#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Controls/MenuItemState.h"
#include "tests/TQFramework/Controls/TextBoxFixture.h"

namespace TQTest {
namespace {

// ---- Keys ----

TEST_F(TextBoxTest, EditingKeysMoveSelectAndRemoveAsTheTableSays)
{
    struct Case {
        char const* name;
        int caret;
        int selectionStart, selectionLength;  // a selection made with the anchor at its start
        TQ::VirtualKey key;
        KeyboardModifiers modifiers;
        // 0 when the field handled the key, 1 when it lets the key go on.
        TQ::TQResult result;
        char const* expected;
    } const cases[] = {
        {"left", 3, 0, 0, Keys::kLeft, 0, 0, "hello world caret 2 sel 0+0"},
        {"left at 0", 0, 0, 0, Keys::kLeft, 0, 0, "hello world caret 0 sel 0+0"},
        {"left clears", 3, 1, 4, Keys::kLeft, 0, 0, "hello world caret 2 sel 0+0"},
        {"right at end", 11, 0, 0, Keys::kRight, 0, 0, "hello world caret 11 sel 0+0"},
        {"shift right", 2, 0, 0, Keys::kRight, Modifier::Shift, 0, "hello world caret 3 sel 2+1"},
        {"shift left", 2, 0, 0, Keys::kLeft, Modifier::Shift, 0, "hello world caret 1 sel 1+1"},
        {"ctrl left from the end", 11, 0, 0, Keys::kLeft, Modifier::Ctrl, 0, "hello world caret 6 sel 0+0"},
        {"ctrl left from 6", 6, 0, 0, Keys::kLeft, Modifier::Ctrl, 0, "hello world caret 0 sel 0+0"},
        {"ctrl right from 0", 0, 0, 0, Keys::kRight, Modifier::Ctrl, 0, "hello world caret 6 sel 0+0"},
        {"ctrl right from 6", 6, 0, 0, Keys::kRight, Modifier::Ctrl, 0, "hello world caret 11 sel 0+0"},
        {"ctrl shift right", 0, 0, 0, Keys::kRight, Modifier::Ctrl | Modifier::Shift, 0, "hello world caret 6 sel 0+6"},
        {"home", 5, 0, 0, Keys::kHome, 0, 0, "hello world caret 0 sel 0+0"},
        {"end", 5, 0, 0, Keys::kEnd, 0, 0, "hello world caret 11 sel 0+0"},
        {"shift home", 5, 0, 0, Keys::kHome, Modifier::Shift, 0, "hello world caret 0 sel 0+5"},
        {"shift end", 5, 0, 0, Keys::kEnd, Modifier::Shift, 0, "hello world caret 11 sel 5+6"},
        {"backspace", 5, 0, 0, Keys::kBackspace, 0, 0, "hell world caret 4 sel 0+0"},
        {"backspace at 0", 0, 0, 0, Keys::kBackspace, 0, 0, "hello world caret 0 sel 0+0"},
        {"shift delete", 5, 0, 0, Keys::kDelete, Modifier::Shift, 0, "hell world caret 4 sel 0+0"},
        {"delete", 5, 0, 0, Keys::kDelete, 0, 0, "helloworld caret 5 sel 0+0"},
        {"delete at the end", 11, 0, 0, Keys::kDelete, 0, 0, "hello world caret 11 sel 0+0"},
        {"delete a selection", 11, 0, 6, Keys::kDelete, 0, 0, "world caret 0 sel 0+0"},
        {"ctrl delete", 5, 0, 0, Keys::kDelete, Modifier::Ctrl, 0, "hello caret 5 sel 0+0"},
        {"up", 5, 0, 0, Keys::kUp, 0, 1, "hello world caret 5 sel 0+0"},
        {"ctrl shift down", 5, 0, 0, Keys::kDown, Modifier::Ctrl | Modifier::Shift, 1, "hello world caret 5 sel 0+0"},
        {"alt up is not listed", 5, 0, 0, Keys::kUp, Modifier::Alt, 1, "hello world caret 5 sel 0+0"},
        {"ctrl alt left is not listed", 5, 0, 0, Keys::kLeft, Modifier::Ctrl | Modifier::Alt, 1,
         "hello world caret 5 sel 0+0"},
        {"a letter key waits for its character", 5, 0, 0, 'A', 0, 0, "hello world caret 5 sel 0+0"},
        {"ctrl and a letter go on", 5, 0, 0, 'A', Modifier::Ctrl, 1, "hello world caret 5 sel 0+0"},
        {"a function key goes on", 5, 0, 0, 0x70, 0, 1, "hello world caret 5 sel 0+0"},
    };
    // Worked cases: Ctrl+Left from 11 stops at 6, the start of "world", and Ctrl+Right from 0
    // stops at 6, past the space. Shift+End from 5 selects 5+6, up to 11. Delete with 0+6 selected
    // removes "hello " and leaves the caret at 0. Ctrl+Delete from 5 removes " world".
    for (Case const& c : cases) {
        // Clearing first ensures the next call never sets the text the field already has, which
        // SetControlText treats as no change.
        mField->SetControlText("");
        mField->SetControlText("hello world");
        mField->SetCaretPosition(c.caret, true);
        // The third argument puts the anchor at the selection's start, so a Shift move acts on the
        // end away from it.
        if (c.selectionLength > 0)
            mField->SetSelection(c.selectionStart, c.selectionLength, c.selectionStart, false);
        EXPECT_EQ(Press(c.key, c.modifiers), c.result) << c.name;
        EXPECT_EQ(State(), c.expected) << c.name;
    }
}

TEST_F(TextBoxTest, ShiftArrowsGrowAndShrinkTheSelectionAtTheCaretsEnd)
{
    mField->SetControlText("hello world");
    mField->SetCaretPosition(2, true);
    Press(Keys::kRight, Modifier::Shift);
    Press(Keys::kRight, Modifier::Shift);
    EXPECT_EQ(State(), "hello world caret 4 sel 2+2");
    EXPECT_EQ(mField->GetAnchor(), 2);
    // The anchor stays at 2. Shrinking 2+2 to 2+1 and then moving past the anchor flips the
    // selection to 1+1 on its other side.
    Press(Keys::kLeft, Modifier::Shift);
    EXPECT_EQ(State(), "hello world caret 3 sel 2+1");
    Press(Keys::kLeft, Modifier::Shift);
    Press(Keys::kLeft, Modifier::Shift);
    EXPECT_EQ(State(), "hello world caret 1 sel 1+1");
}

TEST_F(TextBoxTest, AKeyReleaseIsHandledAndNothingChanges)
{
    mField->SetControlText("abc");
    // Releases of an arrow and of a function key both return OK and leave text, caret and
    // selection unchanged.
    EXPECT_EQ(Key(KeyCode(Keys::kLeft, false, false, 0)), Result::OK);
    EXPECT_EQ(Key(KeyCode(0x70, false, false, 0)), Result::OK);
    EXPECT_EQ(State(), "abc caret 0 sel 0+0");
}

// ---- Typing ----

TEST_F(TextBoxTest, TypingFollowsTheCharacterSet)
{
    struct Case {
        bool includes;
        unsigned short typed;
        char const* expected;
    } const cases[] = {
        {true, 'a', "12 caret 2 sel 0+0"},
        {true, '3', "123 caret 3 sel 0+0"},
        {false, 'a', "12a caret 3 sel 0+0"},
        {false, '3', "12 caret 2 sel 0+0"},
    };
    // With includes true only the listed digits may be typed; with false they are the ones
    // refused. A refused character is dropped, yet Type still returns OK.
    for (Case const& c : cases) {
        mField->SetCharSet("0123456789", c.includes);
        mField->SetControlText("12");
        mField->SetCaretPosition(2, true);
        EXPECT_EQ(Type(c.typed), Result::OK) << c.typed;
        EXPECT_EQ(State(), c.expected) << c.typed << " includes " << c.includes;
    }
}

TEST_F(TextBoxTest, TabAndControlCharactersAreNotTypedLettersOfAnyScriptAre)
{
    // Switches LC_CTYPE to C.UTF-8 for this scope and restores the former locale on exit.
    UTF8CharacterLocale const locale;
    mField->SetControlText("");
    // These three units are refused with 1, and the text stays empty.
    EXPECT_EQ(Type('\t'), 1);
    EXPECT_EQ(Type(0x07), 1);
    EXPECT_EQ(Type(0x85), 1);
    EXPECT_EQ(mField->GetControlText().GetLength(), 0u);
    EXPECT_EQ(Type(0x00E9), Result::OK);   // é
    EXPECT_EQ(Type(0x4E2D), Result::OK);   // 中
    EXPECT_EQ(Type(0x0416), Result::OK);   // Ж
    EXPECT_EQ(Narrow(mField->GetControlText()), "é中Ж");
    // The caret counts storage units, so after three letters it stands at their unit count in this
    // build.
    EXPECT_EQ(mField->GetCaretPosition(), Units("é中Ж"));
}

TEST_F(TextBoxTest, TypingReplacesTheSelection)
{
    mField->SetControlText("hello world");
    // The selection 0+5 covers "hello". Typing J replaces it, and the caret lands right after the
    // J.
    mField->SetSelection(0, 5, 0, false);
    Type('J');
    EXPECT_EQ(State(), "J world caret 1 sel 0+0");
}

// Before, one-unit steps split characters: half a surrogate pair in the Windows build, part of
// a UTF-8 sequence in the Linux build.
TEST_F(TextBoxTest, NoStepSplitsACharacterOutsideTheBasicPlane)
{
    UTF8CharacterLocale const locale;
    mField->SetControlText("");
    Type('a');
    TypeText(u"\U0001F600");  // a high and a low surrogate, typed one after the other
    Type('b');
    ASSERT_EQ(Narrow(mField->GetControlText()), "a\U0001F600b");
    int const smiley = Units("\U0001F600");
    // "a", the smiley and "b" put the caret at 2 plus the smiley's unit count.
    EXPECT_EQ(mField->GetCaretPosition(), 2 + smiley);

    Press(Keys::kLeft);
    EXPECT_EQ(mField->GetCaretPosition(), 1 + smiley);
    Press(Keys::kLeft);
    // The first Left passes "b", and the second passes the whole smiley, landing on 1 rather than
    // on one of its units.
    EXPECT_EQ(mField->GetCaretPosition(), 1) << "over the whole character";
    Press(Keys::kRight, Modifier::Shift);
    // Shift+Right from 1 selects the whole smiley, so the length equals its unit count.
    EXPECT_EQ(mField->GetSelectionLength(), smiley);
    Press(Keys::kDelete);
    EXPECT_EQ(Narrow(mField->GetControlText()), "ab");

    mField->SetControlText("a\U0001F600b");
    mField->SetCaretPosition(1 + smiley, true);
    // Backspace from just after the smiley removes all of its units.
    Press(Keys::kBackspace);
    EXPECT_EQ(State(), "ab caret 1 sel 0+0");

    mField->SetControlText("\U0001F600");
    Press(Keys::kDelete);
    EXPECT_EQ(State(), " caret 0 sel 0+0");

    // An index inside the character stands for its start: the caret's and each selection end's.
    mField->SetControlText("a\U0001F600b");
    // The smiley spans at least two units from 1 in either build, so index 2 lies inside it. The
    // call returns OK and puts the caret at the start, 1.
    EXPECT_EQ(mField->SetCaretPosition(2, false), Result::OK);
    EXPECT_EQ(mField->GetCaretPosition(), 1);
    // The start 2 moves back to the smiley's start 1, and the length stays smiley + 1, which
    // reaches the end of the text.
    mField->SetSelection(2, smiley + 1, false);
    EXPECT_EQ(mField->GetSelectionStart(), 1);
    EXPECT_EQ(mField->GetSelectionLength(), smiley + 1);
    mField->SetSelection(0, 1, false);
    EXPECT_EQ(mField->GetSelectionLength(), 1) << "the end inside the character leaves it out";
}

TEST_F(TextBoxTest, ALoneSurrogateHalfIsDropped)
{
    mField->SetControlText("");
    EXPECT_EQ(Type(0xDC00), Result::OK);  // a low half without a high one
    Type(0xD83D);                          // a high half ...
    Type('x');                             // ... that no low half follows
    EXPECT_EQ(Narrow(mField->GetControlText()), "x");
    // A high half alone is held back until its low half arrives, as the dropped 0xD83D before x
    // showed.
    mField->AddChar(0xD83D);
    EXPECT_FALSE(mField->AddChar(0xDE00)) << "the pair went in: the text changed";
    EXPECT_EQ(Narrow(mField->GetControlText()), "x\U0001F600");
}

TEST_F(TextBoxTest, AHitBetweenTheHalvesOfACharacterLandsOnItsEdge)
{
    mField->SetControlText("a\U0001F600b");
    int const smiley = Units("\U0001F600");
    // The fake measures 10 px a unit: the smiley spans 10 .. 10 + 10 x its units.
    for (long x = 11; x < 10 + 10 * smiley; x += 3) {
        // Every x inside the smiley's span must hit its start 1 or its end 1 + smiley, never an
        // index between its units. Steps of 3 px sample several units.
        int const index = mField->GetCaretIndexFromPoint(TQ::PointT<long>(x, 15));
        EXPECT_TRUE(index == 1 || index == 1 + smiley) << x << " gave " << index;
    }
}

// ---- Text, notifications and validation ----

TEST_F(TextBoxTest, TheSameTextAgainAndABackspaceAtTheStartSendNothing)
{
    mField->SetControlText("abc");
    mSpy->received.clear();
    // Setting the text the field already has returns 1 and sends no kTextChange, and a Backspace
    // at caret 0 sends nothing either.
    EXPECT_EQ(mField->SetControlText("abc"), 1);
    mField->SetCaretPosition(0, true);
    Press(Keys::kBackspace);
    EXPECT_TRUE(mSpy->received.empty());
    mField->SetControlText("abd");
    EXPECT_EQ(Count(TQ::TextBoxNotifications::kTextChange), 1u);
}

TEST_F(TextBoxTest, ReturnValidatesAndAnOwnerMayReplaceOrRefuseTheText)
{
    // Acts on kValidating only. Replace swaps the validated text for replacement, Refuse marks it
    // invalid, and Accept leaves it alone.
    struct Owner : TQ::LNotificationClient {
        enum Mode { Accept, Replace, Refuse } mode = Accept;
        char const* replacement = "10";
        TQ::NotificationHandlerResultCode HandleNotification(RCPtr<TQ::LNotificationDistributor> const&,
                                                             TQ::ConstRCPtr<TQ::LNotification> const& n) override
        {
            if (StringT<>(n->GetID()).Narrow() != TQ::TextBoxNotifications::kValidating)
                return TQ::kNotificationHandled;
            // The kValidating notification carries an LTextValidationParams as its data.
            auto const record = RCPtr<TQ::LTextValidationParams>::Downcast(n->GetData());
            if (mode == Replace)
                record->SetText(replacement);
            else if (mode == Refuse)
                record->SetIsValid(false);
            return TQ::kNotificationHandled;
        }
    };
    RCPtr<Owner> const owner(new Owner);
    owner->RegisterForNotification(mField, TQ::TextBoxNotifications::kValidating);
    Focus();

    mField->SetControlText("12");
    EXPECT_EQ(Press(Keys::kReturn), 1) << "a valid text lets the key go on";
    EXPECT_EQ(Count(TQ::TextBoxNotifications::kValidated), 1u);

    owner->mode = Owner::Replace;
    // With Replace, Return puts the owner's "10" into the field.
    Press(Keys::kReturn);
    EXPECT_EQ(Narrow(mField->GetControlText()), "10");

    // A replacement with a character where the caret was: the caret goes to that character's
    // start, and what is typed next lands before it, not inside it (UTF-8 and UTF-16 alike).
    owner->replacement = "\U0001F600";
    mField->SetControlText("abcd");
    // Caret 1 falls inside the replacing smiley in either encoding, so after Return it moves to
    // the smiley's start, 0.
    mField->SetCaretPosition(1, false);
    Press(Keys::kReturn);
    EXPECT_EQ(mField->GetCaretPosition(), 0);
    owner->mode = Owner::Accept;
    Type('x');
    // The x lands before the smiley, and the caret stands after it at 1.
    EXPECT_EQ(State(), "x\U0001F600 caret 1 sel 0+0");

    owner->mode = Owner::Refuse;
    mField->SetControlText("abc");
    mSpy->received.clear();
    // A refused text still lets Return return OK. The text stays as it was, and no kValidated is
    // sent.
    EXPECT_EQ(Press(Keys::kReturn), Result::OK);
    EXPECT_EQ(Narrow(mField->GetControlText()), "abc");
    EXPECT_EQ(Count(TQ::TextBoxNotifications::kValidated), 0u);
    // The focus stays in the field: the window asks it before letting the focus go.
    mScreen->GetChild("other")->SetNotFocusable(false);
    // While the owner refuses, moving the focus to the neighbour fails.
    EXPECT_EQ(mScreen->GetChild("other")->SetFocus(true), Result::Fail);
    EXPECT_TRUE(mField->HasFocus());

    owner->mode = Owner::Accept;
    // Once the owner accepts, the same move succeeds.
    EXPECT_EQ(mScreen->GetChild("other")->SetFocus(true), Result::OK);
    EXPECT_FALSE(mField->HasFocus());
    mField->UnregisterNotificationClient(owner);
}

// ---- Mouse ----

TEST_F(TextBoxTest, ClicksPlaceTheCaretShiftClicksSelectDoubleClicksTakeAWord)
{
    mWindow->focused = true;
    mField->SetControlText("hello world");
    ClickAt(36);  // in the right half of the box of "l" (30 .. 39)
    EXPECT_EQ(State(), "hello world caret 4 sel 0+0");
    // A Shift-click at x 81 falls in unit 8 and extends from the caret 4 to 8, giving 4+4.
    ClickAt(81, false, Modifier::Shift);
    EXPECT_EQ(State(), "hello world caret 8 sel 4+4");
    ClickAt(82);
    // x 82 lies inside "world" (units 6 to 10), so the double click selects 6+5 with the caret at
    // its end, 11.
    ClickAt(82, true);
    EXPECT_EQ(State(), "hello world caret 11 sel 6+5");
    ClickAt(500);  // past the text: clamped into the text rectangle, then past the end
    EXPECT_EQ(mField->GetCaretPosition(), 11);
}

TEST_F(TextBoxTest, AnEmptyFieldHitsZeroAndItsEndBoxHasNoWidth)
{
    mField->SetControlText("");
    // With no text, any point hits index 0.
    EXPECT_EQ(mField->GetCaretIndexFromPoint(TQ::PointT<long>(50, 10)), 0);
    mField->SetControlText("abc");
    // Index 3 is the end of "abc": its box starts at 30 with no width. Index 4 is past the end and
    // gives an empty rectangle.
    TQ::RectT<float> const end = mField->GetBoundingRect(3);
    EXPECT_EQ(end.x, 30.0f);
    EXPECT_EQ(end.width, 0.0f);
    EXPECT_TRUE(mField->GetBoundingRect(4).IsEmpty());
    // The box of one character measures 9 px wide, though each unit advances 10 px.
    EXPECT_EQ(mField->GetBoundingRect(1).width, 9.0f);
}

// Typing at the end takes the caret's place from the text as laid out for its look, which
// measures the whole text once; the caret stands where the measured ink ends, wherever the ink
// begins, and a text of several lines is still measured for itself.
TEST_F(TextBoxTest, TypingAtTheEndMeasuresTheTextOnceAndPutsTheCaretWhereItEnds)
{
    struct Case {
        // Moves where the fake's measured ink begins. The caret position must not follow it.
        float inkLeft;
        char const* text;
        float caretX;
        // Bounding-box measurements caused by one typed x: one for the single-line text, three for
        // "ab\ncd".
        unsigned measurements;
    } const cases[] = {
        {0.0f, "hello", 59.0f, 1},
        {2.0f, "hello", 59.0f, 1},
        {0.0f, "ab\ncd", 59.0f, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        mMeasurer->SetBoxX(c.inkLeft);
        mField->SetControlText(c.text);
        mField->SetCaretPosition(mField->GetControlTextLength(), false);
        unsigned const before = mMeasurer->boundingBoxCalls;
        Type('x');
        EXPECT_EQ(mMeasurer->boundingBoxCalls - before, c.measurements);
        // For "hellox", 6 units whose last box is 9 px wide, the ink ends at 50 + 9 = 59, whether
        // it starts at 0 or at 2.
        EXPECT_EQ(mField->GetCaretRect().x, c.caretX);
    }
}

// ---- Focus, blink and looks ----

TEST_F(TextBoxTest, FocusAsksForTextInputAndBlinksTheCaretOnTheClock)
{
    // Clears the window's call log, so only the calls caused by the focus change are checked.
    mWindow->calls.clear();
    Focus();
    // Focusing makes exactly one text-input request, with the arguments true and false.
    EXPECT_EQ(mWindow->CallsStartingWith("OS_SetIsTextInputRequired"),
              std::vector<std::string>{"OS_SetIsTextInputRequired(true,false)"});
    mField->SetControlText("abc");
    mField->SetCaretPosition(1, false);
    ASSERT_TRUE(mField->IsCaretShown());
    // The caret stays shown through 499 ms and hides at the tick after 501 ms. It then stays
    // hidden until 300 ms after that tick, so it is still hidden at 299 and shown again at 301.
    AdvanceMSecs(499);
    Tick();
    EXPECT_TRUE(mField->IsCaretShown());
    AdvanceMSecs(2);
    Tick();
    EXPECT_FALSE(mField->IsCaretShown());
    AdvanceMSecs(299);  // hidden for 0.3 s from the tick that hid it
    Tick();
    EXPECT_FALSE(mField->IsCaretShown());
    AdvanceMSecs(2);
    Tick();
    EXPECT_TRUE(mField->IsCaretShown());

    mScreen->GetChild("other")->SetNotFocusable(false);
    ASSERT_EQ(mScreen->GetChild("other")->SetFocus(true), Result::OK);
    // Losing the focus hides the caret, withdraws the text-input request and drops all idle
    // requests, which stops the blink.
    EXPECT_FALSE(mField->IsCaretShown());
    EXPECT_EQ(mWindow->CallsStartingWith("OS_SetIsTextInputRequired").back(), "OS_SetIsTextInputRequired(false,false)");
    EXPECT_EQ(mField->GetIdleRequestCount(), 0);
}

TEST_F(TextBoxTest, LooksFollowFocusSelectionCueAndEnabledState)
{
    mField->SetCueText("Type here");
    mField->SetControlText("");
    // With empty text, cue text and no focus, the under-cue look is active, and the cue look shows
    // "Type here".
    EXPECT_EQ(mField->GetActiveLookIndex(), long(LTextBox::kLookUnderCue));
    EXPECT_TRUE(mField->IsLookVisible(LTextBox::kLookCue));
    EXPECT_EQ(Narrow(mField->GetLook(LTextBox::kLookCue)->GetFontText()->GetLineAt(0)), "Type here");

    Focus();
    // Focus switches to the focused look and hides the cue, even while the text is still empty.
    EXPECT_EQ(mField->GetActiveLookIndex(), long(LTextBox::kLookFocused));
    EXPECT_FALSE(mField->IsLookVisible(LTextBox::kLookCue));
    mField->SetControlText("abcd");
    mField->SetSelection(1, 2, false);
    // A 1+2 selection makes the selection look visible with a non-empty clipping region.
    EXPECT_TRUE(mField->IsLookVisible(LTextBox::kLookFocused));
    EXPECT_TRUE(mField->IsLookVisible(LTextBox::kLookSelection));
    EXPECT_FALSE(mField->GetLook(LTextBox::kLookSelection)->GetClippingRegion().IsEmpty());

    mField->SetEnabled(false);
    // When disabled, the disabled look is active and the selection look is hidden.
    EXPECT_EQ(mField->GetActiveLookIndex(), long(LTextBox::kLookDisabled));
    EXPECT_FALSE(mField->IsLookVisible(LTextBox::kLookSelection));
}

TEST_F(TextBoxTest, TheContextMenuHoldsTheFourEditCommandsWithTheirStatesFromTheClipboard)
{
    TQ::ConstRCPtr<TQ::LMenuDescriptor> const menu = mField->GetContextMenuDescriptor();
    ASSERT_TRUE(!!menu);
    std::vector<std::string> items;
    // Collects each item as its text and command name, in menu order.
    for (unsigned long i = 0; i < menu->GetItemCount(); ++i)
        items.push_back(menu->GetItemAt(i)->GetText().Narrow() + " " + menu->GetItemAt(i)->GetCommand().Narrow());
    EXPECT_EQ(items, (std::vector<std::string>{"Cut NID_EDIT_CUT_REQ", "Copy NID_EDIT_COPY_REQ",
                                               "Paste NID_EDIT_PASTE_REQ", "Delete NID_EDIT_DELETE_REQ"}));

    Focus();
    mField->SetControlText("abc");
    TQ::MenuItemState state;
    // Copy is disabled with nothing selected. It is enabled once the length -1 has selected the
    // whole text.
    EXPECT_EQ(mField->UpdateMenuItemState(menu, 0, "NID_EDIT_COPY_REQ", state), Result::OK);
    EXPECT_FALSE(state.enabled) << "nothing selected";
    mField->SetSelection(0, -1, false);
    EXPECT_EQ(mField->UpdateMenuItemState(menu, 0, "NID_EDIT_COPY_REQ", state), Result::OK);
    EXPECT_TRUE(state.enabled);
    // A command the field doesn't know returns 1, so it goes on to others.
    EXPECT_EQ(mField->UpdateMenuItemState(menu, 0, "NID_OTHER", state), 1);
}

TEST_F(TextBoxTest, AReskinKeepsTheTextAndTakesTheLabelAsCueText)
{
    LoadStrings({{"Test.Screen|field", {{"LABEL", {{"0x0009", "Search"}}}}}});
    // Builds a fresh screen, so the strings loaded after SetUp reach the field; the label becomes
    // the cue text, not the text.
    MakeScreen();
    EXPECT_EQ(Narrow(mField->GetControlText()), "") << "the label is no text";
    EXPECT_EQ(Narrow(mField->GetCueText()), "Search");
    mField->SetControlText("typed");
    // Reskinning from the field's own descriptor keeps both the typed text and the cue taken from
    // the label.
    EXPECT_EQ(mField->SetSkin(mField->GetControlDescriptor()), Result::OK);
    EXPECT_EQ(Narrow(mField->GetControlText()), "typed");
    EXPECT_EQ(Narrow(mField->GetCueText()), "Search");
}

}  // namespace
}  // namespace TQTest
