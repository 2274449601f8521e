/*
 * Implements the settings manager as a pure forwarder. The constructor obtains the platform
 * backend from CreateBackend, and each interface method passes its arguments to that backend and
 * returns its result untouched. The manager adds no checks, handle table or state of its own.
 * Results, handles and output parameters therefore follow the settings interface exactly as the
 * backend applies it. Outside code makes the manager through Create, because the constructor is
 * protected.
 */
#include "TQFramework/IniFileManager/IniFileManager.h"

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// The backend is created once per manager and owned by mBackend. Each method below goes through
// it, and it is destroyed together with the manager.
LIniFileManager::LIniFileManager() : mBackend(CreateBackend())
{}

RCPtr<LIniFileManager> LIniFileManager::Create()
{
    // Outside code constructs the manager here, since the constructor is protected; the new object
    // goes straight into an RCPtr.
    return RCPtr<LIniFileManager>(new LIniFileManager());
}

TQResult LIniFileManager::Initialize(StringT<> const& folder)
{
    return mBackend->Initialize(folder);
}

TQResult LIniFileManager::Uninitialize()
{
    // Closing files with save is left entirely to the backend, because the manager keeps no list
    // of handles.
    return mBackend->Uninitialize();
}

TQResult LIniFileManager::OpenIniFile(StringT<> const& path, StringT<> const& version, StringT<> const& product,
                                      int& handle)
{
    // The manager never touches handle itself, so whether handle changes on failure is decided by
    // the backend.
    return mBackend->OpenIniFile(path, version, product, handle);
}

TQResult LIniFileManager::WriteIniFile(int handle)
{
    return mBackend->WriteIniFile(handle);
}

bool LIniFileManager::DoesNodeExist(int handle, StringT<> const& key) const
{
    return mBackend->DoesNodeExist(handle, key);
}

TQResult LIniFileManager::CloseIniFile(int handle, bool save)
{
    // Once this returns, the handle is invalid in every case, even when a save fails.
    return mBackend->CloseIniFile(handle, save);
}

TQResult LIniFileManager::GetIniValueInt(int handle, StringT<> const& key, long defaultValue, long& value) const
{
    // Whether value receives the default or is left alone depends on the backend's result, which
    // is passed back unchanged.
    return mBackend->GetIniValueInt(handle, key, defaultValue, value);
}

TQResult LIniFileManager::SetIniValueInt(int handle, StringT<> const& key, long value)
{
    return mBackend->SetIniValueInt(handle, key, value);
}

TQResult LIniFileManager::GetIniValueStr(int handle, StringT<> const& key, StringT<> defaultValue,
                                         StringT<>& value) const
{
    return mBackend->GetIniValueStr(handle, key, defaultValue, value);
}

TQResult LIniFileManager::SetIniValueStr(int handle, StringT<> const& key, StringT<> value)
{
    return mBackend->SetIniValueStr(handle, key, value);
}

TQResult LIniFileManager::GetKeyCount(int handle, StringT<> const& key, long& count) const
{
    return mBackend->GetKeyCount(handle, key, count);
}

TQResult LIniFileManager::GetKeyNameAt(int handle, StringT<> const& key, long index, StringT<>& name) const
{
    return mBackend->GetKeyNameAt(handle, key, index, name);
}

TQResult LIniFileManager::GetArrayCount(int handle, StringT<> const& key, long& count) const
{
    return mBackend->GetArrayCount(handle, key, count);
}

TQResult LIniFileManager::SetArrayCount(int handle, StringT<> const& key, long count)
{
    return mBackend->SetArrayCount(handle, key, count);
}

TQResult LIniFileManager::GetArrayItemAt(int handle, StringT<> const& key, long index, StringT<>& item) const
{
    return mBackend->GetArrayItemAt(handle, key, index, item);
}

TQResult LIniFileManager::SetArrayItemAt(int handle, StringT<> const& key, long index, StringT<> item)
{
    return mBackend->SetArrayItemAt(handle, key, index, item);
}

TQResult LIniFileManager::RemoveArrayItemAt(int handle, StringT<> const& key, long index)
{
    return mBackend->RemoveArrayItemAt(handle, key, index);
}

}  // namespace TQ
