// The application object: the one object per process through which the framework reaches the
// running program's services. Platform layers implement the services; everything else finds
// the object through GetTheApp().
#pragma once

#include "TQFramework/Notification/NotificationCenter.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LMeasurementRenderer;

class LFrameworkApp : public virtual LRefCountedObject {
public:
    // Null before the application object is constructed and after it is destroyed.
    static LFrameworkApp* GetTheApp() { return sTheAppPtr; }

    // Folder ids: 0 the running program's folder, 1 the resource folder, 2 the shared and
    // 3 the per-user application-data folder of this vendor and product, 4 the user's home.
    virtual StringT<> GetFolder(int folderId) const = 0;

    StringT<> GetApplicationPath() const { return GetFolder(0); }

    // The system's message font: face name, size in points and style (LFont::FontStyle bits);
    // 0, or a failure code when it cannot be read. The base knows none.
    virtual TQResult GetSystemFont(StringT<>& faceName, float& size, int& style) const;

    // The centre of the default manager named "application". It exists from the construction
    // of the application object on, so worker threads only look it up.
    RCPtr<LNotificationCenter> GetDefaultNotificationCenter();

    // The renderer through which fonts and laid-out text measure: that of root window 0, null
    // while there is none.
    virtual ConstRCPtr<LMeasurementRenderer> GetMeasurementRenderer() const;
    // The platform's millisecond clock.
    virtual unsigned long GetSystemTimeMSecs() = 0;

protected:
    // Becomes the application object and creates the default notification centre.
    LFrameworkApp();
    // Releases the default centre manager with its centres.
    ~LFrameworkApp() override;

private:
    // Inline, so code below the application (rendering) reaches it through the header alone.
    static inline LFrameworkApp* sTheAppPtr = nullptr;
};

inline LFrameworkApp* GetTheApp() { return LFrameworkApp::GetTheApp(); }

}  // namespace TQ
