// The string-table reader of the control factory: the locale passes over each document and the
// elements "StringTable", "String" and "Locale".
#include <cstring>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/XMLDocumentSource.h"

namespace TQ {

int LControlFactory::GetFallbackLCID(int lcid)
{
    if (lcid == 1028 || lcid == 3076 || lcid == 5124)
        return kTraditionalChineseLCID;
    return lcid & 0xFF;
}

TQResult LControlFactory::LoadStringTables(StringT<> const& applicationPath, StringT<> const& frameworkPath, int lcid)
{
    mLocaleID = lcid;
    try {
        LoadStringTableDocument(applicationPath, {lcid, GetFallbackLCID(lcid), kEnglishLCID});
        LoadStringTableDocument(frameworkPath, {mLocaleID, kEnglishLCID});
    } catch (std::bad_alloc const&) {
        return XMLDocumentSource::kNoMemoryForFile;
    }
    return 0;
}

void LControlFactory::LoadStringTableDocument(StringT<> const& path, std::initializer_list<int> lcids)
{
    if (XMLDocumentSource::IsResourcePath(path)) {
        XMLDocumentSource::Bytes const resource = XMLDocumentSource::FindEmbeddedDocument(path);
        if (resource.size != 0)
            RunLocalePasses(resource.data, resource.size, lcids);
        return;
    }
    std::vector<char> const file = XMLDocumentSource::ReadWholeFile(path);
    RunLocalePasses(file.data(), file.size(), lcids);
}

void LControlFactory::RunLocalePasses(char const* bytes, std::size_t size, std::initializer_list<int> lcids)
{
    for (int const lcid : lcids) {
        mStringMode = true;
        mLocaleID = lcid;
        mMatchCount = 0;
        mCurrentStringTable = nullptr;
        // A malformed document ends the pass; what it read stays, and the error is kept.
        ParseXML(bytes, size);
        FinishCollectedText();
        mStringMode = false;
        mCurrentStringTable = nullptr;
        if (mMatchCount != 0)
            return;
    }
}

void LControlFactory::StringStartElement(char const* name, XMLAttributes const& attributes)
{
    if (std::strcmp(name, "StringTable") == 0) {
        StringT<> id;
        GetAttribute(attributes, "ID", id);
        mCurrentStringTable = &mStringTables[id];  // two tables of one id fill one table
    } else if (std::strcmp(name, "String") == 0) {
        GetAttribute(attributes, "ID", mCurrentStringID);  // without an id the previous one stays
    } else if (std::strcmp(name, "Locale") == 0) {
        StringLocaleElement(attributes);
    }
}

void LControlFactory::StringLocaleElement(XMLAttributes const& attributes)
{
    int lcid = 0;
    // A "Locale" without a language, or before any table, has nowhere to go.
    if (!GetIntAttribute(attributes, "LCID", lcid) || lcid != mLocaleID || !mCurrentStringTable)
        return;
    ++mMatchCount;
    FinishCollectedText();
    // A second matching text of the same string is appended to the first.
    mCollectedText = &(*mCurrentStringTable)[mCurrentStringID];
}

void LControlFactory::CollectCharacters(char const* text, int length)
{
    if (mCollectedText)
        mCollectedBytes.append(text, static_cast<std::size_t>(length));
}

void LControlFactory::FinishCollectedText()
{
    if (mCollectedText && !mCollectedBytes.empty())
        *mCollectedText += StringT<>(mCollectedBytes.c_str());
    mCollectedText = nullptr;
    mCollectedBytes.clear();
}

}  // namespace TQ
