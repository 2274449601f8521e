// The application's single source of skins, string tables and controls. It reads the
// string-table XML and the skin XML (files, or the Windows program's embedded "TQXML"
// resources), keeps the loaded tables and descriptors until it is destroyed, and hands out
// string tables as independent copies.
//
// Used on the user-interface thread only (start-up and the event loop); nothing is locked.
#pragma once

#include <map>

#include "TQFramework/ControlBase/StringTable.h"
#include "TQFramework/ControlBase/XMLReader.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LControlFactory : public virtual LRefCountedObject, public LXMLReader {
public:
    // Language ids of the string-table fallback.
    static constexpr int kEnglishLCID = 9;
    static constexpr int kTraditionalChineseLCID = 0x7C04;

    static RCPtr<LControlFactory> Create(StringT<> const& applicationName);

    // Reads the application's string tables for the language id, falling back per file (see
    // GetFallbackLCID, then English) while no text of the whole file matched, then the
    // framework's tables in the language the application's settled on, else in English.
    // A "::" path names an embedded resource (Windows; a missing one is skipped) and throws
    // "Bad Resource Path" on Linux; a file that cannot be read throws its file error.
    // Malformed XML ends a pass early and keeps what it read. Returns 0, or, on Windows,
    // 0x8007000E when no memory for a file's bytes could be had.
    TQResult LoadStringTables(StringT<> const& applicationPath, StringT<> const& frameworkPath, int lcid);

    // The second pass's language: 0x7C04 for the Traditional Chinese ids 1028, 3076 and 5124,
    // else the primary language (the id's low byte).
    static int GetFallbackLCID(int lcid);
    // The id of a control's table: its parent's class name (or, without a parent, the
    // application name), "|", the control's name.
    static StringT<> GetStringTableID(StringT<> const& ownerName, StringT<> const& controlName);

    // New copies of the loaded tables "Framework", "|" + application name, or any table id;
    // null when no such table was loaded.
    RCPtr<LStringTable> GetFrameworkStringTable() const;
    RCPtr<LStringTable> GetAppStringTable() const;
    RCPtr<LStringTable> GetStringTableWithID(StringT<> const& tableID) const;

    StringT<> const& GetApplicationName() const { return mApplicationName; }
    // The language id the last string-table load settled on.
    int GetLocaleID() const { return mLocaleID; }

protected:
    explicit LControlFactory(StringT<> const& applicationName);
    ~LControlFactory() override = default;

    void XMLStartElement(char const* name, XMLAttributes const& attributes) override;
    void XMLEndElement(char const* name) override;
    void XMLCharacters(char const* text, int length) override;

private:
    using TableMap = std::map<StringT<>, LStringTable::StringMap>;

    // The string-table reader (string mode).
    void StringStartElement(char const* name, XMLAttributes const& attributes);
    void StringLocaleElement(XMLAttributes const& attributes);
    // Parses the document for each language in turn until one of them matches a text; the
    // locale id ends at the language that matched, or at the last one tried.
    void RunLocalePasses(char const* bytes, std::size_t size, std::initializer_list<int> lcids);
    void LoadStringTableDocument(StringT<> const& path, std::initializer_list<int> lcids);
    void ApplicationElement(XMLAttributes const& attributes);

    StringT<> mApplicationName;
    int mLocaleID = kEnglishLCID;
    TableMap mStringTables;

    // Reader state.
    bool mStringMode = false;
    LStringTable::StringMap* mCurrentStringTable = nullptr;
    StringT<> mCurrentStringID;
    StringT<>* mCollectedText = nullptr;
    int mMatchCount = 0;
};

}  // namespace TQ
