#include "TQFramework/Application/AutoWaitCursor.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/IniFileManager/IniFileManager.h"

namespace TQ {

namespace {

// The key of the chosen skin at the top of the current version's section of the per-user
// settings file.
char const* const kCurrentSkinIndexKey = "CurrentSkinIndex";

}  // namespace

int LFrameworkApp::GetCurrentSkinIndex() const
{
    int const handle = GetIniFileHandle(kUserSettingsIniFile);
    if (handle == 0)
        return 0;
    long value = 0;
    GetTheIniFileManager().GetIniValueInt(handle, StringT<>(kCurrentSkinIndexKey), 0, value);
    // A negative index names no skin; the first one stands in.
    return value < 0 ? 0 : static_cast<int>(value);
}

TQResult LFrameworkApp::SetSkin(int index)
{
    // The factory keeps any index it is given and reads skins through it: an index outside
    // the application skins is refused before anything changes.
    if (!mControlFactory || index < 0 ||
        static_cast<unsigned long>(index) >= mControlFactory->GetApplicationSkinCount())
        return Result::InvalidArgument;

    StringT<> fontName;
    float fontSize = 0.0f;
    int fontStyle = 0;
    TQ_CHECK_RESULT(GetSystemFont(fontName, fontSize, fontStyle));
    mControlFactory->SetActiveApplicationSkin(static_cast<unsigned long>(index));
    mControlFactory->GetApplicationFontOverrides(fontName, fontSize, fontStyle);
    mFont = LFont::Create(fontName, fontSize, fontStyle);

    RCPtrArray<LRootWindow> const windows = SnapshotRootWindows();
    for (unsigned long i = 0; i < windows.GetCount(); ++i) {
        RCPtr<LRootWindow> const& window = windows[i];
        if (window->IsClosed())
            continue;
        Cursors::AutoWaitCursor const wait("Loading Skin...");
        // The wait cursor's periodic pass may have closed the window.
        if (window->IsClosed() || !mControlFactory)
            continue;
        // The focus leaves the tree while it is re-skinned and comes back to the same control.
        bool const active = window->IsActive();
        if (active)
            window->OnKillFocus();
        mControlFactory->SkinControl(window->GetRootControl());
        window->Invalidate();
        if (active)
            window->OnSetFocus();
    }

    int const handle = GetIniFileHandle(kUserSettingsIniFile);
    if (handle != 0)
        GetTheIniFileManager().SetIniValueInt(handle, StringT<>(kCurrentSkinIndexKey), index);
    return Result::OK;
}

}  // namespace TQ
