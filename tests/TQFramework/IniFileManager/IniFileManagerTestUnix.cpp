/*
 * Lists the settings implementations that the shared interface tests run against in the Linux
 * build: the application's manager, and a proxy set up on its own.
 */
#include "tests/TQFramework/IniFileManager/IniFileManagerTest.h"

#include "TQFramework/IniFileManager/IniFileManagerProxyUnix.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace {

std::shared_ptr<TQ::IIniFileManager> CreateBackend()
{
    // Initialised with an empty folder, as the header says the application's own manager is.
    auto backend = std::make_shared<TQ::CIniFileManagerProxy>();
    backend->Initialize(TQ::StringT<>());
    return backend;
}

}  // namespace

std::vector<IniFileManagerUnderTest> IniFileManagersOfThisBuild()
{
    // Both entries give false because these implementations leave their outputs alone when a call
    // fails, so the tests expect failed calls to leave them as they were.
    return {{"manager", &CreateInitializedManager, false}, {"backend", &CreateBackend, false}};
}
