// The settings-interface tests run against every implementation a build has: each platform's
// test file lists them (IniFileManagerTestUnix.cpp / IniFileManagerTestWin.cpp).
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "TQFramework/IniFileManager/IIniFileManager.h"

struct IniFileManagerUnderTest {
    char const* name;
    // A ready manager (Initialize done); freeing it uninitialises it.
    std::shared_ptr<TQ::IIniFileManager> (*create)();
    // Whether operations set their outputs (the default, 0, empty, handle 0) before they can
    // fail, as the Windows proxy does before it calls the library; else failures leave them.
    bool preparesOutputs;
};

inline std::ostream& operator<<(std::ostream& out, IniFileManagerUnderTest const& under)
{
    return out << under.name;
}

std::vector<IniFileManagerUnderTest> IniFileManagersOfThisBuild();

// The application's settings manager, initialised as the application base does (empty folder).
std::shared_ptr<TQ::IIniFileManager> CreateInitializedManager();
