// The Windows application base with the few operations the program's own class adds, for the
// shell's tests.
#pragma once

#include "TQFramework/Application/ApplicationBaseWin.h"
#include "TQFramework/ControlBase/ControlFactory.h"

class ShellTestApplication : public TQ::LApplicationBaseWin {
public:
    explicit ShellTestApplication(TQ::RCPtr<TQ::LStringTable> const& frameworkStrings = TQ::RCPtr<TQ::LStringTable>())
        : LApplicationBaseWin(TQ::LControlFactory::Create("TestApp"), frameworkStrings, TQ::StringT<>())
    {}

    TQ::StringT<> GetIniFileVersion() const override { return "1_0_0"; }
    TQ::StringT<> GetMainControlName() const override { return "mainControl"; }
    int GetIniFileHandle(TQ::IniFileID) const override { return 0; }
    void RunApplicationEventLoop() override {}

    using LApplicationBaseWin::SettingsManager;
};
