// One entry of a menu: a command with its label, or a separator line. Its own items, when it
// has any, are the sub-menu that it opens.
#pragma once

#include "TQFramework/Controls/MenuDescriptor.h"

namespace TQ {

class LMenuItemDescriptor : public LMenuDescriptor {
public:
    static RCPtr<LMenuItemDescriptor> Create(StringT<> const& text, StringT<> const& command, bool enabled,
                                             bool checked);
    // Empty text and command, enabled, not checked.
    static RCPtr<LMenuItemDescriptor> CreateSeparator();

    ~LMenuItemDescriptor() override;

    // The item with its whole sub-menu; the copy has no parent.
    RCPtr<LMenuItemDescriptor> Clone() const;

    // The label.
    StringT<> ToString() const override { return mText; }

    StringT<> const& GetText() const { return mText; }
    void SetText(StringT<> const& text) { mText = text; }
    // The notification id that the item sends when chosen.
    StringT<> const& GetCommand() const { return mCommand; }
    StringT<> const& GetHelpText() const { return mHelpText; }
    void SetHelpText(StringT<> const& text) { mHelpText = text; }
    StringT<> const& GetHotKeyText() const { return mHotKeyText; }
    void SetHotKeyText(StringT<> const& text) { mHotKeyText = text; }
    bool IsEnabled() const { return mEnabled; }
    // Nothing on a separator.
    void SetEnabled(bool enabled);
    bool IsChecked() const { return mChecked; }
    // Nothing on a separator or on an item that opens a sub-menu.
    void SetChecked(bool checked);
    bool IsSeparator() const { return mSeparator; }

private:
    LMenuItemDescriptor(StringT<> const& text, StringT<> const& command, bool enabled, bool checked, bool separator);

    StringT<> mText;
    StringT<> mHotKeyText;
    StringT<> mHelpText;
    StringT<> mCommand;
    bool mEnabled;
    bool mChecked;
    bool mSeparator;
};

}  // namespace TQ
