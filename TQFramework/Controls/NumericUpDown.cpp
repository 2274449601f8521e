/*
 * Initialize finds the text box and the two buttons among the skin's children, then routes their
 * notifications through its own handler. The field's validation goes to OnTextBoxValidating, and
 * each button's auto-repeat goes to OnUpDownButtonAutoRepeat. The number itself is the base's
 * ranged value. After each change ProcessValueChange writes the formatted text back into the field
 * and validates it there. Validation ends that exchange, because it sets the value only when the
 * clamped entry differs from the current one. HandleNotification asks the control's own handler
 * before the panel's.
 */
#include "TQFramework/Controls/NumericUpDown.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/TextBox.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/VirtualKeyCodes.h"

namespace TQ {

namespace {

char const kTextBoxName[] = "textBox";
char const kUpButtonName[] = "buttonUp";
char const kDownButtonName[] = "buttonDown";

}  // namespace

LNumericUpDown::~LNumericUpDown() = default;

TQResult LNumericUpDown::Initialize()
{
    TQResult const result = LPanel::Initialize();
    if (Result::Failed(result))
        return result;
    // A child that has the name but is of another type downcasts to null, so it counts as missing
    // too.
    mTextBox = RCPtr<LTextBox>::Downcast(GetChild(kTextBoxName));
    mUpButton = RCPtr<LButton>::Downcast(GetChild(kUpButtonName));
    mDownButton = RCPtr<LButton>::Downcast(GetChild(kDownButtonName));
    if (!HasChildren()) {
        // Without all three the control keeps none and every operation leaves them alone.
        mTextBox = RCPtr<LTextBox>();
        mUpButton = RCPtr<LButton>();
        mDownButton = RCPtr<LButton>();
        return Result::Fail;
    }
    // Held buttons keep sending kAutoRepeat, and each one moves the value a step.
    mUpButton->EnableAutoRepeat(true);
    mDownButton->EnableAutoRepeat(true);
    // The character set is set here from the range the control already has.
    UpdateCharSet();
    mHandler = LNotificationHandler<LNumericUpDown>::Create(this);
    RCPtr<LNotificationDistributor> const field(mTextBox.Get());
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LNumericUpDown::OnTextBoxValidating, field,
                                                      TextBoxNotifications::kValidating, 0));
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LNumericUpDown::OnTextBoxValidated, field,
                                                      TextBoxNotifications::kValidated, 0));
    // Both buttons share one handler, which tells them apart by sender.
    for (RCPtr<LButton> const& button : {mUpButton, mDownButton})
        TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LNumericUpDown::OnUpDownButtonAutoRepeat,
                                                          RCPtr<LNotificationDistributor>(button.Get()),
                                                          ButtonNotifications::kAutoRepeat, 0));
    return result;
}

TQResult LNumericUpDown::InitializeSkin()
{
    SetNotFocusable(false);
    // The null check covers a control whose buttons Initialize cleared or never found.
    for (RCPtr<LButton> const& button : {mUpButton, mDownButton}) {
        if (!!button)
            button->SetNotFocusable(true);
    }
    return Result::OK;
}

NotificationHandlerResultCode LNumericUpDown::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                                 ConstRCPtr<LNotification> const& notification)
{
    // Any answer from the own handler other than kNotificationNotHandled ends the call. Otherwise
    // the panel's chain, including its sibling-key handling, gets the notification.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LPanel::HandleNotification(distributor, notification);
}

TQResult LNumericUpDown::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     NotificationIDText id)
{
    // The handler is null when Initialize failed before creating it. The panel's mapping is
    // removed in either case.
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LPanel::ForceUnregisterNotification(distributor, id);
}

// ---- Value and text ----

StringT<> LNumericUpDown::GetFormattedValueText() const
{
    // Fixed point in the "C" locale, as the field reads it back; printf would take the
    // process locale's decimal point, which the field's character set does not accept.
    char text[400];
    // The last byte is kept for the terminator. If to_chars fails, for example when the digits
    // overflow the buffer, the terminator goes at the start and the text is empty. Example: 2.456
    // with 2 decimal places gives "2.46".
    std::to_chars_result const written = std::to_chars(text, text + sizeof text - 1, GetRangedValue(),
                                                       std::chars_format::fixed, mDecimalPlaces);
    *(written.ec == std::errc() ? written.ptr : text) = '\0';
    return StringT<>(static_cast<char const*>(text));
}

TQResult LNumericUpDown::UpdateFormattedValueText()
{
    if (!mTextBox)
        return Result::Fail;
    return mTextBox->SetControlText(GetFormattedValueText());
}

void LNumericUpDown::UpdateCharSet()
{
    if (!mTextBox)
        return;
    // Only the two bounds matter here; the range type is read and not used.
    double minimum = 0.0;
    double maximum = 0.0;
    RangeType type = kRangeLinear;
    GetRange(minimum, maximum, type);
    // Example: 2 decimal places and a range of -5 to 5 give "0123456789.-". With 0 decimal places
    // and a range of 0 to 100 only the digits are allowed.
    StringT<> characters("0123456789");
    if (mDecimalPlaces > 0)
        characters += StringT<>(".");
    if (std::min(minimum, maximum) < 0.0)  // a reversed range reaches below 0 through its maximum
        characters += StringT<>("-");
    mTextBox->SetCharSet(characters, true);
}

TQResult LNumericUpDown::SetRange(double minimum, double maximum, RangeType type)
{
    TQResult const result = LPanel::SetRange(minimum, maximum, type);
    if (Result::Succeeded(result)) {
        // The character set and the text follow the range only when the base accepted it.
        UpdateCharSet();
        UpdateFormattedValueText();
    }
    return result;
}

TQResult LNumericUpDown::SetControlText(StringT<> const& text)
{
    double const number = text.ToDouble();
    if (!std::isnan(number))
        SetRangedValue(number);
    return Result::OK;
}

void LNumericUpDown::ProcessValueChange()
{
    if (!mTextBox)
        return;
    // The text is written before the field checks it, so validation sees the new value's text.
    UpdateFormattedValueText();
    mTextBox->CheckCanLoseFocus();
}

// ---- Children's notifications ----

NotificationHandlerResultCode LNumericUpDown::OnTextBoxValidating(RCPtr<LNotificationDistributor> const&,
                                                                  ConstRCPtr<LNotification> const& notification)
{
    // A missing notification or data of another type is acknowledged and nothing changes.
    RCPtr<LTextValidationParams> const record = !!notification
                                                    ? RCPtr<LTextValidationParams>::Downcast(notification->GetData())
                                                    : RCPtr<LTextValidationParams>();
    if (!record)
        return kNotificationHandled;
    // Clients see the same record before the range check. A client that marks it invalid stops the
    // clamp, and the entry is left to the field.
    DeliverNotificationAllClients(LNotification::Create(TextBoxNotifications::kValidating, record));
    if (!record->IsValid())
        return kNotificationHandled;
    double minimum = 0.0;
    double maximum = 0.0;
    RangeType type = kRangeLinear;
    GetRange(minimum, maximum, type);
    double const entered = record->GetText().ToDouble();
    // Text that reads as no number is replaced with the current value's text.
    if (std::isnan(entered)) {
        record->SetText(GetFormattedValueText());
        return kNotificationHandled;
    }
    // A reversed range clamps between its smaller and its larger bound all the same; clamping
    // to the minimum first would swing the value from bound to bound through the validation
    // that every new value starts.
    double const clamped = std::clamp(entered, std::min(minimum, maximum), std::max(minimum, maximum));
    // An unchanged value is not set again, because setting it would start another validation.
    // Example: the range is 0 to 10, the value is 10 and the entry is "15". The clamp gives 10,
    // which is the current value, and the field gets the bound's formatted text. An equal entry
    // inside the range keeps the text as typed.
    if (clamped == GetRangedValue()) {
        if (clamped == minimum || clamped == maximum)
            record->SetText(GetFormattedValueText());
        return kNotificationHandled;
    }
    // Example: with 2 decimal places an entry of "3.14159" sets 3.14159, and the field then shows
    // "3.14".
    SetRangedValue(clamped);
    record->SetText(GetFormattedValueText());
    return kNotificationHandled;
}

NotificationHandlerResultCode LNumericUpDown::OnTextBoxValidated(RCPtr<LNotificationDistributor> const&,
                                                                 ConstRCPtr<LNotification> const& notification)
{
    // Clients get the validated notification with the field's own data.
    if (!!notification)
        DeliverNotificationAllClients(LNotification::Create(TextBoxNotifications::kValidated, notification->GetData()));
    return kNotificationHandled;
}

NotificationHandlerResultCode LNumericUpDown::OnUpDownButtonAutoRepeat(RCPtr<LNotificationDistributor> const& sender,
                                                                       ConstRCPtr<LNotification> const&)
{
    // Only the two buttons are matched by pointer; auto-repeat from any other sender changes
    // nothing.
    if (sender.Get() == static_cast<LNotificationDistributor*>(mUpButton.Get()))
        SetRangedValue(GetRangedValue() + mStep);
    else if (sender.Get() == static_cast<LNotificationDistributor*>(mDownButton.Get()))
        SetRangedValue(GetRangedValue() - mStep);
    return kNotificationHandled;
}

// ---- Keys ----

TQResult LNumericUpDown::OnUnhandledChildKey(RCPtr<LKeyParam> const& key)
{
    // Without all three children every key is left unhandled. The panel's routing to the parent
    // and to global hot keys is not used from here.
    if (!!key && HasChildren()) {
        if (VirtualKeys::IsPressed(key->GetKey(), VirtualKeys::kUp)) {
            ClickButton(mUpButton);
            return Result::OK;
        }
        if (VirtualKeys::IsPressed(key->GetKey(), VirtualKeys::kDown)) {
            ClickButton(mDownButton);
            return Result::OK;
        }
    }
    return 1;
}

void LNumericUpDown::ClickButton(RCPtr<LButton> const& button)
{
    // The key acts through the button's own click handling, as if the button had been clicked.
    LNotificationDistributor::SendSynchronous(RCPtr<LNotificationReceiver>(button.Get()),
                                              ButtonNotifications::kSimulateClick, RCPtr<LRefCountedObject>());
}

}  // namespace TQ
