#include "TQFramework/Application/FrameworkApp.h"

namespace TQ {

LFrameworkApp* LFrameworkApp::sTheAppPtr = nullptr;

LFrameworkApp::LFrameworkApp() { sTheAppPtr = this; }

LFrameworkApp::~LFrameworkApp() { sTheAppPtr = nullptr; }

}  // namespace TQ
