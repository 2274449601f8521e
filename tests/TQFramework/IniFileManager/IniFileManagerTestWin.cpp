#include "tests/TQFramework/IniFileManager/IniFileManagerTest.h"

#include "TQFramework/IniFileManager/IniFileManagerProxyWin.h"

namespace {

// The proxy on its own, given the program's folder with its trailing backslash.
std::shared_ptr<TQ::IIniFileManager> CreateProxy()
{
    auto proxy = std::make_shared<TQ::CIniFileManagerProxy>();
    TQ::StringT<> const path = TQ::CIniFileManagerProxy::LibraryPath(TQ::StringT<>());
    proxy->Initialize(path.Left(path.LastIndexOf(L'\\') + 1));
    return proxy;
}

}  // namespace

std::vector<IniFileManagerUnderTest> IniFileManagersOfThisBuild()
{
    return {{"manager", &CreateInitializedManager, true}, {"proxy", &CreateProxy, true}};
}
