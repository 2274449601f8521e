/*
 * Loads hid.dll once and resolves its entry points; HidD_GetAttributes and HidD_SetOutputReport
 * are required, while HidD_FlushQueue is optional.
 */
#include "Flashwright/Engine/HID/HIDLibraryWin.h"

#include "Flashwright/Engine/HID/HIDEnvironmentWin.h"

TQ::TQResult HIDLibrary::Load()
{
    // Both required entry points being set means an earlier load succeeded, so the call does
    // nothing more.
    if (mGetAttributes && mSetOutputReport)
        return TQ::Result::OK;
    HMODULE const module = LoadLibraryA(mName.c_str());
    if (!module)
        return TQ::Result::Fail;
    mGetAttributes = reinterpret_cast<GetAttributesFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "HidD_GetAttributes")));
    if (!mGetAttributes)
        return kEntryPointMissing;
    mSetOutputReport = GetProcAddress(module, "HidD_SetOutputReport");
    if (!mSetOutputReport) {
        // Reset, so that a later Load does not take the half-resolved library for loaded.
        mGetAttributes = nullptr;
        return kEntryPointMissing;
    }
    mFlushQueue = reinterpret_cast<FlushQueueFunction>(reinterpret_cast<void*>(GetProcAddress(module, "HidD_FlushQueue")));
    return TQ::Result::OK;
}

TQ::TQResult LoadHIDLibrary() { return HIDEnvironment::Current().hidLibrary.Load(); }
