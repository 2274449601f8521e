// The single-line editable text field: a blinking caret, a selection made by keys or mouse,
// word-wise movement, the editing keys, cut/copy/paste through the application clipboard, an
// optional filter of typed characters, a cue text shown while the field is empty and
// unfocused, and a validation step through which its owner may correct or refuse the text.
//
// Positions count storage units of the framework text (UTF-8 in the Linux build, UTF-16 in the
// Windows build), but no step lands inside a character: the caret, deletions and hits move
// over whole characters (TextBoxCharacters.h).
//
// The "LABEL" string of a text box is its cue text, not its text. User-interface thread only.
#pragma once

#include <optional>

#include "TQFramework/Controls/ScrollView.h"
#include "TQFramework/Controls/TextValidationParams.h"

namespace TQ {

namespace TextBoxNotifications {
// To the clients after every change of the text; data: the text box.
inline constexpr char const kTextChange[] = "NID_TEXTBOX_TEXT_CHANGE";
// At the start of every validation; data: the LTextValidationParams, which clients may change.
inline constexpr char const kValidating[] = "NID_TEXTBOX_VALIDATING";
// At the end of a validation that stayed valid; data: the same record.
inline constexpr char const kValidated[] = "NID_TEXTBOX_VALIDATED";
}  // namespace TextBoxNotifications

class LTextBox : public LScrollView {
public:
    // Looks.
    enum : unsigned long {
        kLookNormal = 0,
        kLookHover = 1,
        kLookUnderCue = 2,
        kLookFocused = 3,
        kLookFocusedHover = 4,
        kLookDisabled = 6,
        kLookCue = 9,
        kLookSelection = 10,
        kLookSelectionHover = 11,
    };
    // Seconds the caret stays shown, and hidden, in its blink.
    static constexpr double kCaretShownSeconds = 0.5;
    static constexpr double kCaretHiddenSeconds = 0.3;

    LTextBox(RCPtr<LControl> const& parent, StringT<> const& name) : LScrollView(parent, name) {}

    // The focus may leave only with a valid text: the validation's valid flag.
    TQResult CheckCanLoseFocus() override;
    // Sets the text and puts the caret at 0.
    TQResult SetControlText(StringT<> const& text) override;
    using LControl::SetControlText;
    TQResult SetClientScrollOffset(PointT<double> const& offset) override;
    using LScrollView::SetClientScrollOffset;
    bool IsEditTarget() const override { return true; }
    bool CanEdit(EditOperation operation) const override;
    TQResult PerformEdit(EditOperation operation) override;
    // Validates first when the field has the focus.
    TQResult SetFocus(bool first) override;
    // The edit items' enabled flags from the clipboard's CanEdit; 1 for any other item.
    TQResult UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const& menu, unsigned long index,
                                 StringT<> const& command, MenuItemState& state) const override;
    // Keeps the text across the re-skin; the "LABEL" string becomes the cue text.
    TQResult SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor) override;
    void ProcessFontChange() override {}
    TQResult ProcessKey(RCPtr<LKeyParam> const& key) override;
    void ProcessIdle() override;
    TQResult DrawDynamicContent(RCPtr<LRenderer> const& renderer) override;
    ~LTextBox() override;
    // The base's initialisation, then the text scrolls with the client offset. Always 0.
    TQResult Initialize() override;
    // The whole text while it is cropped, else the control's own tool tip.
    StringT<> GetToolTipText() const override;

    // Typing may insert only the characters of the set (includes) or only those outside it.
    void SetCharSet(StringT<> const& characters, bool includes);
    TQResult SetCueText(StringT<> const& text);
    StringT<> const& GetCueText() const { return mCueText; }
    int GetMaxLength() const { return mMaxLength; }
    int GetControlTextLength() const { return static_cast<int>(GetControlText().GetLength()); }
    bool IsTextSelected() const { return mSelectionLength > 0; }
    int GetCaretPosition() const { return mCaret; }
    int GetSelectionStart() const { return mSelectionStart; }
    int GetSelectionLength() const { return mSelectionLength; }
    int GetAnchor() const { return mAnchor; }
    bool IsCaretShown() const { return mCaretShown; }

    // Result::InvalidArgument outside 0..length; an index inside a character means the start of
    // that character. 1 when the caret stays (also when forced), else 0.
    TQResult SetCaretPosition(int index, bool force);
    // By first and last index, both included: (0, -1) selects all, (-1, any) clears. Each end
    // inside a character moves back to that character's start.
    void SetSelection(int first, int last, bool unused);
    // By start, length and anchor; a length below 1 is an empty selection at start.
    void SetSelection(int start, int length, int anchor, bool unused);
    // From the anchor to the index, with the caret moved there: the caret move's result.
    TQResult SetSelectionUsingAnchor(int index, bool unused);
    void ClearSelection() { SetSelection(-1, -1, false); }
    // The caret goes to where the selection began.
    void DeleteSelection(bool unused);
    // The caret goes after the inserted text. 0, or 1 when the text did not change.
    TQResult ReplaceSelection(StringT<> const& text, bool unused);
    // Removes `count` units from the index (the caret goes there); false when the text changed.
    bool RemoveText(int index, unsigned long count);
    // Types one UTF-16 unit at the caret; false when the text changed. A high surrogate waits
    // for the low one that follows it; a lone half is dropped.
    bool AddChar(unsigned short unit);
    // Runs the validation: "NID_TEXTBOX_VALIDATING", the owner's text taken when still valid,
    // then "NID_TEXTBOX_VALIDATED" when valid.
    RCPtr<LTextValidationParams> Validating();

    int GetLineCount() const;
    // Result::InvalidArgument (the string untouched) when the line does not exist.
    TQResult GetLine(unsigned long line, StringT<>& text, unsigned long maxUnits) const;
    // The box of the character at the index (a zero-width box at the end); empty outside.
    RectT<float> GetBoundingRect(int index) const;
    // From the left of the lower index's character to the right of the higher one's.
    RectT<float> GetBoundingRect(int first, int last) const;
    // The caret index nearest to a point in control coordinates.
    int GetCaretIndexFromPoint(PointT<long> const& point) const;
    // Dimension 0 X, 1 Y.
    double GetMaximumScrollOffset(int dimension) const;
    // No scroll-following: 1.
    TQResult EnsureCaretIsVisible() { return 1; }
    TQResult UpdateLook();
    TQResult UpdateCueText();
    void UpdateCaretRect();
    RectT<float> const& GetCaretRect() const { return mCaretRect; }

protected:
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;
    // Makes the edit menu (Cut, Copy, Paste, Delete) the context menu.
    void ProcessRootWindowAquired() override;
    void ProcessLeftMouseDown(RCPtr<LMouseButtonParam> const& record) override;
    void ProcessMouseMove(RCPtr<LPointWithModifiersParam> const& record) override;
    void ProcessLeftClick(RCPtr<LMouseButtonParam> const& record) override;

private:
    // Every change of the text: equal texts change nothing (the base's 1); else the extent,
    // the selection cleared, the caret reset when asked, "NID_TEXTBOX_TEXT_CHANGE". 0.
    TQResult SetControlTextInternal(StringT<> const& text, bool resetCaret);
    // The text with `inserted` in place of the selection (or at the caret), the caret after it.
    TQResult InsertAtCaret(StringT<> const& inserted);
    // Keeps of a text only the characters that typing would take.
    StringT<> FilterTyped(StringT<> const& text) const;
    bool AcceptsCharacter(char32_t character) const;
    bool TypeCharacter(char32_t character);
    // Pairs a high surrogate with the low one that follows; false while a character is not
    // complete or when a lone half is dropped.
    bool ComposeCharacter(unsigned short unit, char32_t& character);
    TQResult ProcessCharacterKey(unsigned short unit);
    // The result of an editing key, or nothing for a key that is not one.
    std::optional<TQResult> ProcessEditingKey(KeyCode const& key);
    void ExtendSelectionByCharacter(bool forward);
    void SelectWordAtCaret();
    // The index moved back to the start of the character it lies in (the length past the end).
    int CharacterStart(int index) const;
    // The text rectangle of look 0 at the control's size.
    RectT<float> GetTextRect() const;
    RectT<float> GetFirstLineRect() const;
    float MeasureWidth(StringT<> const& text) const;
    // The width of the text's first `units` units.
    float MeasurePrefixWidth(unsigned long units) const;
    float GetLineHeight() const;
    void RestartBlink(bool shown);
    void ExtendSelectionToPoint(PointT<long> const& point);
    static double Now();

    StringT<> mCharSet;
    bool mCharSetIncludes = true;
    StringT<> mCueText;
    int mCaret = 0;
    int mSelectionStart = 0;
    int mSelectionLength = 0;
    int mAnchor = 0;
    int mMaxLength = 0;
    RectT<float> mCaretRect;
    bool mScrolling = false;
    bool mCaretShown = true;
    double mNextBlinkTime = 0.0;
    unsigned short mPendingHighSurrogate = 0;
};

}  // namespace TQ
