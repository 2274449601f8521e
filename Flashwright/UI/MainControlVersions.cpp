// The device name and the firmware versions, and the ready label's rotating text.
#include "Flashwright/UI/MainControl.h"

#include "Flashwright/UI/LabelFormat.h"
#include "TQFramework/Controls/Label.h"

namespace TQ {

namespace {

// Key of the entry in each label's own string table that holds the format the shown value is put
// into.
constexpr char kLabelKey[] = "LABEL";

}  // namespace

RCPtr<LLabel> LMainControl::FindLabel(StringT<> const& name)
{
    // Null when there is no child of that name or the child is not a label.
    return RCPtr<LLabel>::Downcast(GetChild(name));
}

void LMainControl::ShowFormattedLabel(char const* name, StringT<> const& value)
{
    RCPtr<LLabel> const label = FindLabel(name);
    // A missing label is skipped; otherwise the value goes through FormatLabel into that label's
    // format entry.
    if (!!label)
        label->SetControlText(FormatLabel(label->GetStringTableEntry(kLabelKey), value));
}

void LMainControl::DisplayVersions()
{
    // Without a processor or an engine, the labels keep whatever they show.
    if (!mProcessor || !mProcessor->GetUpdateEngineInterface())
        return;
    RCPtr<LUpdateEngineInterface> const engine = mProcessor->GetUpdateEngineInterface();
    StringT<> deviceVersion, fileVersion;
    engine->GetFirmwareVersions(deviceVersion, fileVersion);
    ShowFormattedLabel("labelDeviceFirmwareVersion", deviceVersion);
    ShowFormattedLabel("labelFileFirmwareVersion", fileVersion);
    StringT<> const deviceName = engine->GetDeviceName();
    // An empty name blanks the label rather than showing its format with nothing in it.
    if (deviceName.IsEmpty()) {
        RCPtr<LLabel> const label = FindLabel("labelDeviceName");
        if (!!label)
            label->SetControlText(StringT<>());
    } else {
        ShowFormattedLabel("labelDeviceName", deviceName);
    }
}

long LMainControl::FindStringIndexForControl(StringT<> const& childName, StringT<> const& key) const
{
    ConstRCPtr<LLabel> const label = ConstRCPtr<LLabel>::Downcast(GetChild(childName));
    // A missing label or table gives -1, just as a missing key does.
    ConstRCPtr<LStringTable> const table = !!label ? label->GetStringTable() : ConstRCPtr<LStringTable>();
    if (!table)
        return -1;
    LStringTable::StringPairs pairs;
    table->GetStrings(pairs);
    // The index is the position in the order GetStrings returns, the same order
    // OnAdvanceUpdateText steps through.
    for (unsigned long index = 0; index < pairs.GetCount(); ++index) {
        if (pairs.GetAt(index).GetFirst() == key)
            return static_cast<long>(index);
    }
    return -1;
}

NotificationHandlerResultCode LMainControl::OnAdvanceUpdateText(RCPtr<LNotificationDistributor> const&,
                                                                ConstRCPtr<LNotification> const&)
{
    RCPtr<LLabel> const label = FindLabel("labelDeviceReady");
    ConstRCPtr<LStringTable> const table = !!label ? label->GetStringTable() : ConstRCPtr<LStringTable>();
    if (!table)
        return kNotificationHandled;
    LStringTable::StringPairs pairs;
    table->GetStrings(pairs);
    long const count = static_cast<long>(pairs.GetCount());
    // Steps to the next entry, skipping the one at mReadyTextKeyIndex and wrapping past the end;
    // with both indexes at -1 and three entries, successive ticks show entries 0, 1, 2, 0.
    if (mReadyTextIndex == mReadyTextKeyIndex) {
        mReadyTextIndex = mReadyTextKeyIndex == 0 ? 1 : 0;
    } else if (++mReadyTextIndex == mReadyTextKeyIndex) {
        ++mReadyTextIndex;
    }
    if (mReadyTextIndex >= count)
        mReadyTextIndex = 0;
    if (mReadyTextIndex >= 0)
        label->SetControlText(pairs.GetAt(static_cast<unsigned long>(mReadyTextIndex)).GetSecond());
    return kNotificationHandled;
}

}  // namespace TQ
