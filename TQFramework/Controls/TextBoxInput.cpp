// A text box's keys, mouse, focus and caret blink.
#include <algorithm>
#include <optional>

#include "TQFramework/Application/Cursors.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/TextBox.h"
#include "TQFramework/Controls/TextBoxCharacters.h"
#include "TQFramework/System/ConditionsParam.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/MouseParams.h"
#include "TQFramework/System/VirtualKeyCodes.h"
#include "TQFramework/Utilities/Storage/UTF16Surrogates.h"

namespace TQ {

namespace {

using VirtualKeys::IsPressed;
namespace Keys = VirtualKeys;

constexpr KeyboardModifiers kShift = Modifier::Shift;
constexpr KeyboardModifiers kCtrl = Modifier::Ctrl;

// Space, a digit or a letter: its character arrives as a character key of its own.
bool TypesACharacter(VirtualKey key)
{
    return key == Keys::kSpace || (key >= Keys::kDigit0 && key <= Keys::kDigit9) ||
           (key >= Keys::kLetterA && key <= Keys::kLetterZ);
}

// Tells the main window whether this control needs text input. It does nothing when there is no
// application or no main window.
void TellTextInputRequired(bool required, RCPtr<LControl> const& control)
{
    LFrameworkApp* const app = GetTheApp();
    if (!app)
        return;
    if (RCPtr<LRootWindow> const& window = app->GetMainWindow(); !!window)
        window->SetIsTextInputRequired(required, control, false);
}

}  // namespace

// ---- Keys ----

TQResult LTextBox::ProcessKey(RCPtr<LKeyParam> const& param)
{
    // Checks run in order: a Unicode character first, then editing keys, then the leftover virtual
    // keys.
    KeyCode const& key = param->GetKey();
    if (key.IsUnicodeKey())
        return ProcessCharacterKey(key.GetUnicodeKey());
    // Only keys the editing table knows return a value; every other key falls through to the
    // checks below.
    if (std::optional<TQResult> const result = ProcessEditingKey(key))
        return *result;
    // Any other key release is consumed.
    if (key.IsVirtualKeyUp())
        return Result::OK;
    if (!TypesACharacter(key.GetVirtualKey()))
        return 1;
    // Without Ctrl, Alt or Cmd, a space, digit or letter key is consumed here because its
    // character comes later as a Unicode key. With one of them it gets 1.
    return key.HasCtrlModifier() || key.HasAltModifier() || key.HasCmdModifier() ? 1 : Result::OK;
}

// UTF-16 units arrive one per key. A high half is parked in mPendingHighSurrogate and yields
// nothing until the next unit, and any following unit clears it.
bool LTextBox::ComposeCharacter(unsigned short unit, char32_t& character)
{
    if (UTF::IsHighSurrogate(unit)) {
        mPendingHighSurrogate = unit;
        return false;
    }
    unsigned short const high = mPendingHighSurrogate;
    mPendingHighSurrogate = 0;
    // An ordinary unit after a parked high half drops that half and is returned by itself.
    if (!UTF::IsLowSurrogate(unit)) {
        character = unit;
        return true;
    }
    // 0 means nothing is parked, which is safe because a high surrogate is never 0.
    if (high == 0)
        return false;  // a lone low half is dropped
    character = UTF::CharacterOfPair(high, unit);
    return true;
}

// Returns OK while the second half of a pair is awaited, and 1 for characters that cannot be
// typed. A typable character the box refuses is consumed without being inserted.
TQResult LTextBox::ProcessCharacterKey(unsigned short unit)
{
    char32_t character = 0;
    if (!ComposeCharacter(unit, character))
        return Result::OK;
    if (!TextBoxCharacters::IsTypable(character))
        return 1;
    if (AcceptsCharacter(character))
        TypeCharacter(character);
    return Result::OK;
}

std::optional<TQResult> LTextBox::ProcessEditingKey(KeyCode const& key)
{
    StringT<> const& text = GetControlText();
    int const length = GetControlTextLength();
    // These lambdas step by whole characters and words through TextBoxCharacters, so the caret
    // never lands between the halves of a pair.
    auto const previous = [&](int index) { return static_cast<int>(TextBoxCharacters::Previous(text, index)); };
    auto const next = [&](int index) { return static_cast<int>(TextBoxCharacters::Next(text, index)); };
    auto const previousWord = [&] { return static_cast<int>(TextBoxCharacters::PreviousWordIndex(text, mCaret)); };
    auto const nextWord = [&] { return static_cast<int>(TextBoxCharacters::NextWordIndex(text, mCaret)); };
    // Plain movement always drops the selection. A Left press with text selected moves from the
    // caret, not from the selection's edge.
    auto const moveTo = [&](int index) {
        ClearSelection();
        SetCaretPosition(index, false);
    };
    // A selection always wins over the given range. If from is not below to, as at an end of the
    // text, nothing is removed.
    auto const removeSelectionOr = [&](int from, int to) {
        if (IsTextSelected())
            RemoveText(mSelectionStart, static_cast<unsigned long>(mSelectionLength));
        else if (from < to)
            RemoveText(from, static_cast<unsigned long>(to - from));
    };

    if (IsPressed(key, Keys::kLeft)) {
        moveTo(previous(mCaret));
    } else if (IsPressed(key, Keys::kRight)) {
        moveTo(next(mCaret));
    } else if (IsPressed(key, Keys::kLeft, kShift)) {
        ExtendSelectionByCharacter(false);
    } else if (IsPressed(key, Keys::kRight, kShift)) {
        ExtendSelectionByCharacter(true);
    } else if (IsPressed(key, Keys::kLeft, kCtrl)) {
        moveTo(previousWord());
    } else if (IsPressed(key, Keys::kRight, kCtrl)) {
        moveTo(nextWord());
    } else if (IsPressed(key, Keys::kLeft, kCtrl | kShift)) {
        SetSelectionUsingAnchor(previousWord(), false);
    } else if (IsPressed(key, Keys::kRight, kCtrl | kShift)) {
        SetSelectionUsingAnchor(nextWord(), false);
    } else if (IsPressed(key, Keys::kHome)) {
        moveTo(0);
    } else if (IsPressed(key, Keys::kEnd)) {
        moveTo(length);
    } else if (IsPressed(key, Keys::kHome, kShift)) {
        // Selects from 0 up to the anchor and keeps the anchor: with the anchor at 5 this gives
        // [0,5), with the caret at 0.
        if (mCaret > 0) {
            SetSelection(0, mAnchor, mAnchor, false);
            SetCaretPosition(0, false);
        }
    } else if (IsPressed(key, Keys::kEnd, kShift)) {
        if (mCaret < length) {
            // With the anchor at 2 in a 7-character text, the selection starts at 2 with length 5,
            // and the caret goes to 7.
            SetSelection(mAnchor, length - mAnchor, mAnchor, false);
            SetCaretPosition(length, false);
        }
    } else if (IsPressed(key, Keys::kBackspace) || IsPressed(key, Keys::kDelete, kShift)) {
        // Shift+Delete removes backwards, like Backspace.
        removeSelectionOr(previous(mCaret), mCaret);
    } else if (IsPressed(key, Keys::kDelete)) {
        removeSelectionOr(mCaret, next(mCaret));
    } else if (IsPressed(key, Keys::kDelete, kCtrl)) {
        // Ctrl+Delete removes everything from the caret to the end, unless text is selected.
        removeSelectionOr(mCaret, length);
    } else if (IsPressed(key, Keys::kReturn)) {
        // Return gives 1 when Validating reports the text valid, and OK otherwise.
        return Validating()->IsValid() ? TQResult(1) : Result::OK;
    } else {
        // Up and Down, alone or with Shift, Ctrl or both, get 1 here, so ProcessKey's later checks
        // never see them.
        for (KeyboardModifiers const modifiers : {KeyboardModifiers(0), kShift, kCtrl, KeyboardModifiers(kCtrl | kShift)}) {
            if (IsPressed(key, Keys::kUp, modifiers) || IsPressed(key, Keys::kDown, modifiers))
                return 1;
        }
        return std::nullopt;
    }
    return Result::OK;
}

// Shift and an arrow: a selection starts at the caret, or grows or shrinks at the caret's end
// by one whole character.
void LTextBox::ExtendSelectionByCharacter(bool forward)
{
    StringT<> const& text = GetControlText();
    int const length = GetControlTextLength();
    // At the end the step leads toward, nothing changes.
    if (forward ? mCaret >= length : mCaret <= 0)
        return;
    int const target = static_cast<int>(forward ? TextBoxCharacters::Next(text, mCaret)
                                                : TextBoxCharacters::Previous(text, mCaret));
    int start = mSelectionStart;
    int end = mSelectionStart + mSelectionLength;
    // With no selection, the one character between the caret and the target is selected and the
    // anchor set at the caret. For example, caret 3 moving forward gives [3,4) with the caret at
    // 4.
    if (!IsTextSelected()) {
        start = std::min(mCaret, target);
        end = std::max(mCaret, target);
        mAnchor = mCaret;
    } else if (forward == (mCaret < mAnchor)) {
        // The caret's end moves towards the anchor: the selection shrinks there.
        (forward ? start : end) = target;
    } else {
        (forward ? end : start) = target;
    }
    SetSelection(start, end - start, mAnchor, false);
    SetCaretPosition(target, false);
}

// ---- Mouse ----

void LTextBox::ProcessLeftMouseDown(RCPtr<LMouseButtonParam> const& record)
{
    // Shift+click extends from the anchor kept by earlier clicks or keys. A plain click moves the
    // caret and resets the anchor there.
    int const index = GetCaretIndexFromPoint(record->GetPoint());
    if (record->HasShiftModifier()) {
        SetSelectionUsingAnchor(index, false);
        return;
    }
    ClearSelection();
    SetCaretPosition(index, false);
    mAnchor = index;
}

void LTextBox::ProcessMouseMove(RCPtr<LPointWithModifiersParam> const& record)
{
    if (IsLeftDragging())
        ExtendSelectionToPoint(record->GetPoint());
}

// Relies on the mouse-down before it to have placed the caret inside the word.
void LTextBox::ProcessLeftClick(RCPtr<LMouseButtonParam> const& record)
{
    if (record->IsDoubleClick() || record->HasCtrlModifier())
        SelectWordAtCaret();
}

void LTextBox::SelectWordAtCaret()
{
    StringT<> const& text = GetControlText();
    ClearSelection();
    // The caret moves to the word's start first, and the end is then found from that new caret.
    SetCaretPosition(static_cast<int>(TextBoxCharacters::PreviousWordIndex(text, mCaret)), false);
    unsigned long end = TextBoxCharacters::NextWordIndex(text, mCaret);
    // Trailing spaces up to the next word are trimmed, but never back past the caret, so a run of
    // spaces alone gives an empty selection.
    while (end > static_cast<unsigned long>(mCaret) && TextBoxCharacters::IsSpace(text.GetCharAt(end - 1)))
        --end;
    SetSelectionUsingAnchor(static_cast<int>(end), false);
}

void LTextBox::ExtendSelectionToPoint(PointT<long> const& point)
{
    RectT<float> const textRect = GetTextRect();
    // The point is clamped into the text rectangle, so dragging outside selects to the nearest
    // edge: x -40 against a rectangle at x 2 becomes 2.
    PointT<long> const clamped(
        std::clamp(point.x, static_cast<long>(textRect.x), static_cast<long>(textRect.x + textRect.width)),
        std::clamp(point.y, static_cast<long>(textRect.y), static_cast<long>(textRect.y + textRect.height)));
    SetSelectionUsingAnchor(GetCaretIndexFromPoint(clamped), false);
}

TQResult LTextBox::SetClientScrollOffset(PointT<double> const& offset)
{
    // A call made while another is running returns 1 and leaves the offset alone.
    if (mScrolling)
        return 1;
    mScrolling = true;
    TQResult const result = LScrollView::SetClientScrollOffset(offset);
    double const x = GetClientScrollOffset().x;
    // Horizontal auto-scroll stops once the offset reaches 0 or its maximum.
    if (IsAutoScrollInProgress(0) && (x <= 0.0 || x >= GetMaximumScrollOffset(0)))
        DisableAutoScroll(0);
    RCPtr<LRootWindow> const window = GetRootWindow();
    // During a drag, the mouse's root-window position minus the box's root position gives the
    // pointer in box coordinates, so the selection follows the pointer as the text scrolls under
    // it.
    if (IsLeftDragging() && !!window) {
        PointT<double> const origin = GetPositionRootCoordinates();
        PointT<long> const mouse = window->GetMousePosition();
        ExtendSelectionToPoint(PointT<long>(mouse.x - static_cast<long>(origin.x), mouse.y - static_cast<long>(origin.y)));
    } else {
        UpdateLook();
    }
    mScrolling = false;
    return result;
}

// ---- Focus and blink ----

void LTextBox::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    if (conditions->RecievedKeyboardFocus()) {
        // On gaining focus the blink starts in its shown phase, and RequestIdle makes ProcessIdle
        // run the blink.
        TellTextInputRequired(true, RCPtr<LControl>(this));
        EnsureCaretIsVisible();
        UpdateLook();
        mNextBlinkTime = Now() + kCaretShownSeconds;
        Invalidate();
        RequestIdle();
    } else if (conditions->LostKeyboardFocus()) {
        // On losing focus, idle calls stop, the caret is hidden and the text scrolls back to its
        // start.
        TellTextInputRequired(false, RCPtr<LControl>(this));
        ReleaseIdle();
        mCaretShown = false;
        SetClientScrollOffset(PointT<double>(0.0, 0.0));
        UpdateLook();
        Invalidate();
    } else if (conditions->IsMouseIn()) {
        SetMouseCursor(Cursors::GetCursorHandle(Cursors::IBEAM));
    } else if (conditions->IsLeftDraggingEnd()) {
        // A drag's end stops auto-scroll in both directions.
        DisableAutoScroll(0);
        DisableAutoScroll(1);
    }
    if (conditions->IsHoverChanged() || conditions->MouseOverChanged() || conditions->IsKeyboardFocusChanged() ||
        conditions->IsEnabledChanged() || conditions->IsLeftDraggingChanged())
        UpdateLook();
}

void LTextBox::RestartBlink(bool shown)
{
    mCaretShown = shown;
    // Sets the caret's visibility and the time of its next toggle, using the shown or hidden phase
    // length.
    mNextBlinkTime = Now() + (shown ? kCaretShownSeconds : kCaretHiddenSeconds);
}

void LTextBox::ProcessIdle()
{
    // Nothing happens until the toggle time is reached.
    if (Now() < mNextBlinkTime)
        return;
    RestartBlink(!mCaretShown);
    // Invalidating the box redraws it with the caret in its new state.
    Invalidate();
}

}  // namespace TQ
