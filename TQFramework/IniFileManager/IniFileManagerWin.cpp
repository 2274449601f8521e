/*
 * On Windows, the settings backend is the proxy to the settings library loaded at run time.
 */
#include "TQFramework/IniFileManager/IniFileManager.h"

#include "TQFramework/IniFileManager/IniFileManagerProxyWin.h"

namespace TQ {

std::unique_ptr<IIniFileManager> LIniFileManager::CreateBackend()
{
    return std::make_unique<CIniFileManagerProxy>();
}

}  // namespace TQ
