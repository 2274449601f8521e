// The application's settings manager: the settings interface, forwarded unchanged to the
// platform's backend (the property-list store on Linux, the settings library "Stowlane.dll" on
// Windows), which the manager creates and owns.
#pragma once

#include <memory>

#include "TQFramework/IniFileManager/IIniFileManager.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"

namespace TQ {

// Implements the settings interface and is reference counted through a virtual base, so it can be
// combined with other classes that share one LRefCountedObject. Every call goes to mBackend.
class LIniFileManager : public IIniFileManager, public virtual LRefCountedObject {
public:
    // Returns a new manager held in an RCPtr; files are then opened through the interface methods
    // below.
    static RCPtr<LIniFileManager> Create();

    TQResult Initialize(StringT<> const& folder) override;
    TQResult Uninitialize() override;
    TQResult OpenIniFile(StringT<> const& path, StringT<> const& version, StringT<> const& product,
                         int& handle) override;
    TQResult WriteIniFile(int handle) override;
    bool DoesNodeExist(int handle, StringT<> const& key) const override;
    TQResult CloseIniFile(int handle, bool save) override;
    TQResult GetIniValueInt(int handle, StringT<> const& key, long defaultValue, long& value) const override;
    TQResult SetIniValueInt(int handle, StringT<> const& key, long value) override;
    TQResult GetIniValueStr(int handle, StringT<> const& key, StringT<> defaultValue, StringT<>& value) const override;
    TQResult SetIniValueStr(int handle, StringT<> const& key, StringT<> value) override;
    TQResult GetKeyCount(int handle, StringT<> const& key, long& count) const override;
    TQResult GetKeyNameAt(int handle, StringT<> const& key, long index, StringT<>& name) const override;
    TQResult GetArrayCount(int handle, StringT<> const& key, long& count) const override;
    TQResult SetArrayCount(int handle, StringT<> const& key, long count) override;
    TQResult GetArrayItemAt(int handle, StringT<> const& key, long index, StringT<>& item) const override;
    TQResult SetArrayItemAt(int handle, StringT<> const& key, long index, StringT<> item) override;
    TQResult RemoveArrayItemAt(int handle, StringT<> const& key, long index) override;

protected:
    // Protected, so that outside code goes through Create and the object is held by an RCPtr from
    // the start; derived classes can still construct it.
    LIniFileManager();

private:
    // The platform's backend (IniFileManagerUnix.cpp / IniFileManagerWin.cpp).
    static std::unique_ptr<IIniFileManager> CreateBackend();

    // Set once in the constructor and owned here, so destroying the manager destroys the backend
    // too. The Linux backend closes every open file with save in its destructor.
    std::unique_ptr<IIniFileManager> mBackend;
};

}  // namespace TQ
