// Replaces the Windows transport's environment for one test and puts the old one back.
#pragma once

#include "Flashwright/Engine/HID/HIDEnvironmentWin.h"

class ScopedHIDEnvironment {
public:
    ScopedHIDEnvironment() : mSaved(HIDEnvironment::Current()) {}
    ~ScopedHIDEnvironment() { HIDEnvironment::Current() = mSaved; }
    ScopedHIDEnvironment(ScopedHIDEnvironment const&) = delete;
    ScopedHIDEnvironment& operator=(ScopedHIDEnvironment const&) = delete;

    HIDEnvironment& operator*() { return HIDEnvironment::Current(); }
    HIDEnvironment* operator->() { return &HIDEnvironment::Current(); }

private:
    HIDEnvironment mSaved;
};
