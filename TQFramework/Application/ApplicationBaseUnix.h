// LApplicationBase<LApplication> of the Linux build: the base the program's application class
// derives from, holding the one application object of the process while the shell runs it
// (ShellMainUnix.h).
#pragma once

#include "TQFramework/Application/ApplicationShellUnix.h"

namespace TQ {

template <class LApplication>
class ShellMainUnix;

template <class LApplication>
class LApplicationBase : public LApplicationShellUnix {
public:
    // The application object: null before the shell creates it and after shutdown.
    static RCPtr<LApplication> const& GetTheApp() { return sTheAppRCPtr; }

protected:
    using LApplicationShellUnix::LApplicationShellUnix;

private:
    template <class>
    friend class ShellMainUnix;

    static inline RCPtr<LApplication> sTheAppRCPtr;
};

}  // namespace TQ
