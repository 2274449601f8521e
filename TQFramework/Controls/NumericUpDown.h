// A number field with two step buttons: the text box "textBox" shows the control's ranged
// value with a fixed number of decimal places; a confirmed entry sets the value, clamped to the
// range; the buttons "buttonUp" and "buttonDown" step it while held; the Up and Down keys in
// the field click them. All three children come from the skin and are required: without any
// of them Initialize fails and the control never touches the missing one.
//
// Skins create it as "Framework.NumericUpDown". User-interface thread only.
#pragma once

#include "TQFramework/Controls/Panel.h"
#include "TQFramework/Controls/TextValidationParams.h"

namespace TQ {

class LButton;
class LTextBox;

class LNumericUpDown : public LPanel {
public:
    LNumericUpDown(RCPtr<LControl> const& parent, StringT<> const& name) : LNumericUpDown(parent, name, 0, 1.0) {}

    // Sets the ranged value read from the text (a text that reads as no number changes
    // nothing); the text itself is not kept. 0.
    TQResult SetControlText(StringT<> const& text) override;
    using LControl::SetControlText;
    // Shows the new value and validates it in the field.
    void ProcessValueChange() override;
    // The base's result (a range with a ranged value that is not finite is refused there, so the
    // field never shows "nan" or "inf"); when it succeeds the field's character set and text
    // follow the range. A reversed range (minimum above maximum) is taken.
    TQResult SetRange(double minimum, double maximum, RangeType type) override;
    // Up and Down click the step buttons (0); every other key ends here, unhandled (1).
    TQResult OnUnhandledChildKey(RCPtr<LKeyParam> const& key) override;
    ~LNumericUpDown() override;
    // The panel's failure; Result::Fail when a required child is missing; else the buttons
    // repeat, the field's character set is set and the children's notifications are taken.
    TQResult Initialize() override;
    // The control takes the focus, its buttons do not. 0.
    TQResult InitializeSkin() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    int GetDecimalPlaces() const { return mDecimalPlaces; }
    double GetStep() const { return mStep; }
    // The ranged value in fixed point with the decimal places (rounded), read back the same way
    // whatever the process locale.
    StringT<> GetFormattedValueText() const;
    // The field shows GetFormattedValueText: the field's SetControlText result (Result::Fail
    // without a field).
    TQResult UpdateFormattedValueText();
    // Typing takes digits, "." with decimal places, "-" when the range reaches below 0.
    void UpdateCharSet();

protected:
    LNumericUpDown(RCPtr<LControl> const& parent, StringT<> const& name, int decimalPlaces, double step)
        : LPanel(parent, name), mStep(step), mDecimalPlaces(decimalPlaces)
    {
    }

private:
    // Offers the record to the clients, then clamps the entry to the range and sets the value;
    // an entry at a bound (or beyond) shows the bound's text.
    NotificationHandlerResultCode OnTextBoxValidating(RCPtr<LNotificationDistributor> const& distributor,
                                                      ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnTextBoxValidated(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnUpDownButtonAutoRepeat(RCPtr<LNotificationDistributor> const& distributor,
                                                           ConstRCPtr<LNotification> const& notification);
    bool HasChildren() const { return !!mTextBox && !!mUpButton && !!mDownButton; }
    void ClickButton(RCPtr<LButton> const& button);

    RCPtr<LNotificationHandler<LNumericUpDown>> mHandler;
    RCPtr<LTextBox> mTextBox;
    RCPtr<LButton> mUpButton;
    RCPtr<LButton> mDownButton;
    double mStep;
    int mDecimalPlaces;
};

}  // namespace TQ
