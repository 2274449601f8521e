// The text, the caret, the selection, the edit operations and the validation of a text box.
#include "TQFramework/Controls/TextBox.h"

#include <algorithm>
#include <vector>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/StringTable.h"
#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Controls/MenuItemState.h"
#include "TQFramework/Controls/TextBoxCharacters.h"
#include "TQFramework/System/Clipboard.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"

namespace TQ {

namespace {

RCPtr<LClipboard> Clipboard()
{
    LFrameworkApp* const app = GetTheApp();
    return !app ? RCPtr<LClipboard>() : app->GetTheClipboard();
}

// The text on the application clipboard; false when it holds no text.
bool ClipboardText(StringT<>& text)
{
    RCPtr<LClipboard> const clipboard = Clipboard();
    if (!clipboard)
        return false;
    // Only an LStringWrapper on the clipboard counts as text.
    RCPtr<LStringWrapper> const wrapped = RCPtr<LStringWrapper>::Downcast(clipboard->GetObject());
    if (!wrapped)
        return false;
    text = *wrapped;
    return true;
}

void PutOnClipboard(StringT<> const& text)
{
    if (RCPtr<LClipboard> const clipboard = Clipboard(); !!clipboard)
        clipboard->SetObject(LStringWrapper::Create(text));
}

// The edit commands of the context menu, in its order.
struct EditItem {
    char const* label;  // framework string id
    char const* command;
    EditOperation operation;
};
// This order is both the context menu's order and the order in which UpdateMenuItemState matches
// commands.
constexpr EditItem kEditItems[] = {
    {"EDIT_CUT", LClipboard::kEditCutRequestID, EditCut},
    {"EDIT_COPY", LClipboard::kEditCopyRequestID, EditCopy},
    {"EDIT_PASTE", LClipboard::kEditPasteRequestID, EditPaste},
    {"EDIT_DELETE", LClipboard::kEditDeleteRequestID, EditDelete},
};

}  // namespace

LTextBox::~LTextBox() = default;

double LTextBox::Now()
{
    LFrameworkApp* const app = GetTheApp();
    // This is 0 without an application.
    return !app ? 0.0 : app->GetSystemTime();
}

TQResult LTextBox::Initialize()
{
    // Result::OK is returned whatever the base gave. Text scrolling and the caret rectangle are
    // set up only when the base succeeded.
    if (Result::Succeeded(LScrollView::Initialize())) {
        SetControlTextScrollsWithControl(true);
        UpdateCaretRect();
    }
    return Result::OK;
}

TQResult LTextBox::SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor)
{
    // The text is read before the new skin applies. It is put back only when the new string table
    // has a LABEL entry, which also becomes the cue text.
    StringT<> const text = GetControlText();
    TQResult const result = LScrollView::SetSkin(descriptor);
    StringT<> label;
    if (ConstRCPtr<LStringTable> const table = GetStringTable(); !!table && table->GetString("LABEL", label)) {
        SetControlText(text);
        SetCueText(label);
    }
    return result;
}

StringT<> LTextBox::GetToolTipText() const
{
    // A cropped text shows in full as the tooltip.
    return IsControlTextCropped() ? GetControlText() : LScrollView::GetToolTipText();
}

// ---- The text ----

TQResult LTextBox::SetControlText(StringT<> const& text)
{
    // Text set from outside always puts the caret at 0.
    return SetControlTextInternal(text, true);
}

TQResult LTextBox::SetControlTextInternal(StringT<> const& text, bool resetCaret)
{
    TQResult const result = LControl::SetControlText(text);
    // Any result other than OK, positive ones included, skips the extent, caret and notification.
    if (result != Result::OK)
        return result;
    if (RCPtr<LLook> const& look = GetLook(kLookNormal); !!look && !!look->GetFontText()) {
        SizeT<long> const wrapped = look->GetFontText()->GetWrappedTextSize();
        // The client extent takes the normal look's wrapped text size, so that the scroll view can
        // reach the whole text.
        SetClientExtent(SizeT<double>(static_cast<double>(wrapped.width), static_cast<double>(wrapped.height)));
    }
    ClearSelection();
    if (resetCaret) {
        SetCaretPosition(0, true);
    } else if (int const kept = CharacterStart(mCaret); kept != mCaret) {
        // A text put in by the owner may be shorter, or have a character where the caret was.
        SetCaretPosition(kept, true);
    }
    EnsureCaretIsVisible();
    UpdateCueText();
    // Clients get kTextChange on every accepted change, whether typed or set from outside.
    DeliverNotificationAllClients(LNotification::Create(TextBoxNotifications::kTextChange, RCPtr<LTextBox>(this)));
    return Result::OK;
}

void LTextBox::SetCharSet(StringT<> const& characters, bool includes)
{
    mCharSet = characters;
    mCharSetIncludes = includes;
}

TQResult LTextBox::SetCueText(StringT<> const& text)
{
    mCueText = text;
    UpdateCueText();
    return Result::OK;
}

// ---- Caret and selection ----

int LTextBox::CharacterStart(int index) const
{
    // Negative indices count as 0.
    return static_cast<int>(TextBoxCharacters::StartOf(GetControlText(), static_cast<unsigned long>(std::max(index, 0))));
}

TQResult LTextBox::SetCaretPosition(int index, bool force)
{
    // An index equal to the length is allowed; it places the caret after the last character.
    if (index < 0 || index > GetControlTextLength())
        return Result::InvalidArgument;
    index = CharacterStart(index);
    if (index == mCaret && !force) {
        if (!IsTextSelected())
            mAnchor = mCaret;
        // A non-forced call to the current position changes nothing and returns 1.
        return 1;
    }
    bool const same = index == mCaret;
    mCaret = index;
    // The anchor follows the caret only while nothing is selected.
    if (!IsTextSelected())
        mAnchor = mCaret;
    UpdateCaretRect();
    EnsureCaretIsVisible();
    RestartBlink(true);
    Invalidate();
    return same ? 1 : Result::OK;
}

void LTextBox::SetSelection(int first, int last, bool)
{
    int const length = GetControlTextLength();
    int start = 0;
    int count = 0;
    // (0, -1) selects everything, and a first index of -1 clears the selection. Otherwise both
    // indices are inclusive, may come in either order and must be below the length, or the call is
    // ignored. Example: 5 and 2 give a start of 2 and, with single-unit characters, a count of 4.
    if (first == 0 && last == -1) {
        count = length;
    } else if (first != -1) {
        if (first < 0 || first >= length || last < 0 || last >= length)
            return;
        start = CharacterStart(std::min(first, last));
        count = CharacterStart(std::max(first, last) + 1) - start;
    }
    bool const changed = start != mSelectionStart || count != mSelectionLength;
    mSelectionStart = start;
    mSelectionLength = count;
    mAnchor = start;
    if (changed)
        UpdateLook();
}

void LTextBox::SetSelection(int start, int length, int anchor, bool unused)
{
    // A length below 1 collapses the selection at start. Otherwise the inclusive last index is
    // start + length - 1. The anchor given here overrides the one the inner call set.
    if (length < 1) {
        if (mSelectionStart != start || mSelectionLength != 0) {
            mSelectionStart = start;
            mSelectionLength = 0;
            UpdateLook();
        }
    } else {
        SetSelection(start, start + length - 1, unused);
    }
    mAnchor = anchor;
}

TQResult LTextBox::SetSelectionUsingAnchor(int index, bool unused)
{
    // Example: with anchor 4, index 9 selects 4 to 8 and index 1 selects 1 to 3. The caret then
    // moves to the index without forcing.
    SetSelection(std::min(index, mAnchor), std::abs(index - mAnchor), mAnchor, unused);
    return SetCaretPosition(index, false);
}

void LTextBox::DeleteSelection(bool)
{
    if (IsTextSelected())
        RemoveText(mSelectionStart, static_cast<unsigned long>(mSelectionLength));
}

TQResult LTextBox::ReplaceSelection(StringT<> const& text, bool)
{
    return InsertAtCaret(text);
}

bool LTextBox::RemoveText(int index, unsigned long count)
{
    StringT<> text = GetControlText();
    // True means nothing changed: a negative index, a failed removal or a refused text.
    if (index < 0 || !text.Remove(static_cast<unsigned long>(index), count))
        return true;
    bool const unchanged = SetControlTextInternal(text, false) != Result::OK;
    // The caret is put at the removal point whether or not the text was accepted.
    SetCaretPosition(index, true);
    return unchanged;
}

TQResult LTextBox::InsertAtCaret(StringT<> const& inserted)
{
    StringT<> text = GetControlText();
    int position = mCaret;
    if (IsTextSelected()) {
        position = mSelectionStart;
        // The selection is removed first and the text goes in at its start. The length limit is
        // checked on the text after removal. Example: with a limit of 10, a text of 8 and a
        // selection of 3, inserting 4 gives 9 and is accepted.
        text.Remove(static_cast<unsigned long>(mSelectionStart), static_cast<unsigned long>(mSelectionLength));
    }
    if (mMaxLength > 0 && text.GetLength() + inserted.GetLength() > static_cast<unsigned long>(mMaxLength))
        return Result::Fail;
    text.Insert(static_cast<unsigned long>(position), inserted);
    if (SetControlTextInternal(text, false) != Result::OK)
        return 1;
    SetCaretPosition(position + static_cast<int>(inserted.GetLength()), true);
    return Result::OK;
}

// ---- Typing ----

bool LTextBox::AcceptsCharacter(char32_t character) const
{
    if (!TextBoxCharacters::IsTypable(character))
        return false;
    if (mCharSet.IsEmpty())
        return true;
    // With includes true, only listed characters pass; with false, listed characters are refused.
    bool const inSet = mCharSet.IndexOf(TextBoxCharacters::Encode(character)) >= 0;
    return inSet == mCharSetIncludes;
}

bool LTextBox::TypeCharacter(char32_t character)
{
    DeleteSelection(false);
    // At the length limit the character is dropped and true is returned, after the selection was
    // already deleted.
    if (mMaxLength > 0 && GetControlTextLength() >= mMaxLength)
        return true;
    StringT<> const encoded = TextBoxCharacters::Encode(character);
    StringT<> text = GetControlText();
    text.Insert(static_cast<unsigned long>(mCaret), encoded);
    // The caret is taken before SetControlTextInternal, which may snap mCaret.
    int const caret = mCaret;
    if (SetControlTextInternal(text, false) != Result::OK)
        return true;
    SetCaretPosition(caret + static_cast<int>(encoded.GetLength()), true);
    return false;
}

bool LTextBox::AddChar(unsigned short unit)
{
    char32_t character = 0;
    // When ComposeCharacter gives no character, nothing is typed and true is returned. Otherwise
    // TypeCharacter's result is returned.
    return !ComposeCharacter(unit, character) || TypeCharacter(character);
}

// The kept units are collected and made a string once: appending them character by character
// copies the text kept so far every time, which turns a long paste into minutes.
StringT<> LTextBox::FilterTyped(StringT<> const& text) const
{
    std::vector<StringT<>::CharType> kept;
    unsigned long const length = text.GetLength();
    for (unsigned long i = 0, next = 0; i < length; i = next) {
        // Next steps over a whole character, so that its units are kept or dropped together.
        next = TextBoxCharacters::Next(text, i);
        if (AcceptsCharacter(TextBoxCharacters::CodePointAt(text, i)))
            kept.insert(kept.end(), text.CStr() + i, text.CStr() + next);
    }
    StringT<> result;
    result.Assign(kept.data(), static_cast<unsigned long>(kept.size()));
    return result;
}

// ---- Edit operations ----

bool LTextBox::CanEdit(EditOperation operation) const
{
    switch (operation) {
    case EditDelete:
    case EditCut:
    case EditCopy:
        return IsTextSelected();
    case EditPaste: {
        StringT<> pasted;
        if (!ClipboardText(pasted))
            return false;
        if (mMaxLength <= 0)
            return true;
        // The selection's units are subtracted because a paste replaces them. Example: a text of
        // 12 with 4 selected, a limit of 15 and 6 filtered units gives 14, which is allowed.
        unsigned long const kept = GetControlText().GetLength() - static_cast<unsigned long>(mSelectionLength);
        return kept + FilterTyped(pasted).GetLength() <= static_cast<unsigned long>(mMaxLength);
    }
    }
    return false;
}

// Pasted text goes through the same filter as typed text: a numeric field takes no letters and
// a single-line field no line breaks, whatever the clipboard holds.
TQResult LTextBox::PerformEdit(EditOperation operation)
{
    switch (operation) {
    case EditDelete:
    case EditCut:
    case EditCopy:
        if (!IsTextSelected())
            return Result::Fail;
        // Cut copies and then deletes, Copy only copies and Delete only deletes.
        if (operation != EditDelete)
            PutOnClipboard(GetControlText().GetSubString(mSelectionStart, mSelectionLength));
        if (operation != EditCopy)
            DeleteSelection(false);
        return Result::OK;
    case EditPaste: {
        StringT<> pasted;
        if (!ClipboardText(pasted))
            return Result::Fail;
        StringT<> const kept = FilterTyped(pasted);
        if (kept.IsEmpty())
            return Result::Fail;
        bool const replaces = IsTextSelected();
        TQResult const result = InsertAtCaret(kept);
        // With a selection, InsertAtCaret's result passes through as it is. Without one, anything
        // but OK becomes Result::Fail.
        return replaces || result == Result::OK ? result : Result::Fail;
    }
    }
    return Result::Fail;
}

TQResult LTextBox::UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const&, unsigned long, StringT<> const& command,
                                       MenuItemState& state) const
{
    for (EditItem const& item : kEditItems) {
        if (command == item.command) {
            RCPtr<LClipboard> const clipboard = Clipboard();
            // The clipboard's own CanEdit decides, not this box's CanEdit. Commands not in the
            // list return 1.
            state.enabled = !!clipboard && clipboard->CanEdit(item.operation);
            return Result::OK;
        }
    }
    return 1;
}

// The edit menu, labelled from the framework's texts. The base's work (idle requested before
// the window came, the children told) is kept as well.
void LTextBox::ProcessRootWindowAquired()
{
    LScrollView::ProcessRootWindowAquired();
    LFrameworkApp* const app = GetTheApp();
    if (!app || !app->GetFrameworkStringTable())
        return;
    RCPtr<LMenuDescriptor> const menu = LMenuDescriptor::Create();
    for (EditItem const& item : kEditItems) {
        StringT<> label;
        // A label missing from the framework table leaves that item's text empty.
        app->GetFrameworkStringTable()->GetString(item.label, label);
        menu->AppendMenuItem(label, item.command, true, false);
    }
    SetContextMenuDescriptor(menu);
}

// ---- Validation and focus ----

RCPtr<LTextValidationParams> LTextBox::Validating()
{
    RCPtr<LTextValidationParams> const record = LTextValidationParams::Create(GetControlText());
    DeliverNotificationAllClients(LNotification::Create(TextBoxNotifications::kValidating, record));
    // Clients may mark the text invalid or change it. A changed valid text is put in without
    // moving the caret to 0, and kValidated is sent only for a valid text.
    if (record->IsValid() && record->GetText() != GetControlText())
        SetControlTextInternal(record->GetText(), false);
    if (record->IsValid())
        DeliverNotificationAllClients(LNotification::Create(TextBoxNotifications::kValidated, record));
    return record;
}

TQResult LTextBox::CheckCanLoseFocus()
{
    // This returns 1 for a valid text and 0 for an invalid one.
    return Validating()->IsValid() ? 1 : 0;
}

TQResult LTextBox::SetFocus(bool first)
{
    if (HasFocus())
        Validating();
    return LScrollView::SetFocus(first);
}

}  // namespace TQ
