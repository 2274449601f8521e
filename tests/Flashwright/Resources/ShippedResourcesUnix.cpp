/*
 * Builds every asset path from the FLASHWRIGHT_RESOURCE_FOLDER macro: the image prefix adds a "/"
 * to it, and each document's path is that prefix followed by the document's file name.
 */
#include "tests/Flashwright/Resources/ShippedResources.h"

namespace TQTest::ShippedResources {

TQ::StringT<> Folder()
{
    return FLASHWRIGHT_RESOURCE_FOLDER;
}

TQ::StringT<> ImagePrefix()
{
    return Folder() + TQ::StringT<>("/");
}

TQ::StringT<> AppStrings()
{
    return ImagePrefix() + TQ::StringT<>("StringTables.xml");
}

TQ::StringT<> FrameworkStrings()
{
    return ImagePrefix() + TQ::StringT<>("FrameworkStrings.xml");
}

TQ::StringT<> Skins()
{
    return ImagePrefix() + TQ::StringT<>("Skins.xml");
}

}  // namespace TQTest::ShippedResources
