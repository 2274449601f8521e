#include "TQFramework/ControlBase/ControlFactory.h"

#include <cstring>

namespace TQ {

namespace {
char const* const kFrameworkTableID = "Framework";
char const* const kTableIDSeparator = "|";
}  // namespace

LControlFactory::LControlFactory(StringT<> const& applicationName) : mApplicationName(applicationName) {}

RCPtr<LControlFactory> LControlFactory::Create(StringT<> const& applicationName)
{
    return RCPtr<LControlFactory>(new LControlFactory(applicationName));
}

StringT<> LControlFactory::GetStringTableID(StringT<> const& ownerName, StringT<> const& controlName)
{
    return ownerName + StringT<>(kTableIDSeparator) + controlName;
}

RCPtr<LStringTable> LControlFactory::GetStringTableWithID(StringT<> const& tableID) const
{
    auto const table = mStringTables.find(tableID);
    if (table == mStringTables.end())
        return RCPtr<LStringTable>();
    return LStringTable::Create(table->second);
}

RCPtr<LStringTable> LControlFactory::GetFrameworkStringTable() const
{
    return GetStringTableWithID(StringT<>(kFrameworkTableID));
}

RCPtr<LStringTable> LControlFactory::GetAppStringTable() const
{
    return GetStringTableWithID(GetStringTableID(StringT<>(), mApplicationName));
}

void LControlFactory::XMLStartElement(char const* name, XMLAttributes const& attributes)
{
    if (std::strcmp(name, "Application") == 0)
        ApplicationElement(attributes);
    else if (mStringMode)
        StringStartElement(name, attributes);
}

void LControlFactory::XMLEndElement(char const* /*name*/)
{
    if (mStringMode)
        mCollectedText = nullptr;
}

void LControlFactory::XMLCharacters(char const* text, int length)
{
    if (mStringMode && mCollectedText)
        *mCollectedText += StringT<>(std::string(text, static_cast<std::size_t>(length)).c_str());
}

void LControlFactory::ApplicationElement(XMLAttributes const& attributes)
{
    StringT<> name;
    GetAttribute(attributes, "Name", name);
    mApplicationName = name;
}

}  // namespace TQ
