// Where the tests find the updater's shipped assets: the files of the source tree on Linux, the
// resources compiled into the test program on Windows (as the program carries them).
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQTest::ShippedResources {

// The folder that LControlFactory::LoadResources takes: the assets' folder, or "::".
TQ::StringT<> Folder();
// What the factory puts before an image's name: the folder and a separator, or "::".
TQ::StringT<> ImagePrefix();
// The documents, as LoadStringTables and LoadSkins take them.
TQ::StringT<> AppStrings();
TQ::StringT<> FrameworkStrings();
TQ::StringT<> Skins();

}  // namespace TQTest::ShippedResources
