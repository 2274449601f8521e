// The skin's images decode through GDI+, which the program starts at start-up.
#include "tests/Flashwright/Resources/ShippedResources.h"

#include "tests/support/GdiplusEnvironmentWin.h"

namespace TQTest::ShippedResources {

TQ::StringT<> Folder()
{
    return "::";
}

TQ::StringT<> ImagePrefix()
{
    return Folder();
}

TQ::StringT<> AppStrings()
{
    return "::APP_STRINGS";
}

TQ::StringT<> FrameworkStrings()
{
    return "::FRAMEWORK_STRINGS";
}

TQ::StringT<> Skins()
{
    return "::APP_SKINS";
}

}  // namespace TQTest::ShippedResources
