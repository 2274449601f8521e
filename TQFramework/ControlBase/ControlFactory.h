// The application's single source of skins, string tables and controls. It reads the
// string-table XML and the skin XML (files, or the Windows program's embedded "TQXML"
// resources), keeps the loaded tables and descriptors until it is destroyed, and hands out
// string tables as independent copies.
//
// Used on the user-interface thread only (start-up and the event loop); nothing is locked.
#pragma once

#include <map>
#include <string>

#include "TQFramework/ControlBase/ControlDescriptor.h"
#include "TQFramework/ControlBase/StringTable.h"
#include "TQFramework/ControlBase/XMLReader.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LRootWindow;

class LControlFactory : public virtual LRefCountedObject, public LXMLReader {
public:
    // Language ids of the string-table fallback.
    static constexpr int kEnglishLCID = 9;
    static constexpr int kTraditionalChineseLCID = 0x7C04;

    using CreateFunction = LControlDescriptor::CreateFunction;

    static RCPtr<LControlFactory> Create(StringT<> const& applicationName);

    // Loads the string tables and then, when they loaded, the skins: from the embedded
    // resources APP_STRINGS, FRAMEWORK_STRINGS and APP_SKINS for the folder "::", else from
    // "StringTables.xml", "FrameworkStrings.xml" and "Skins.xml" in the folder. Returns the first
    // failed result, else the skin load's; a string-table file that cannot be read throws.
    TQResult LoadResources(StringT<> const& folder, int lcid);

    // Reads the skins of a file, or of an embedded resource for a "::" path (Windows; Linux
    // throws "Bad Resource Path"). What earlier loads defined stays, and earlier names win.
    // Returns 0, kParseFailed for malformed XML or a handler's failure (what was read before it
    // stays), the general failure for a file that cannot be read or a resource that is missing
    // or empty (the skins loaded before are kept), or, on Windows, 0x8007000E when no memory for
    // a file's bytes could be had. The active skin index is 0 afterwards.
    TQResult LoadSkins(StringT<> const& path);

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

    // The first registration of a class name stays. Returns 0.
    TQResult RegisterControlClass(StringT<> const& className, CreateFunction function);
    // 0 with the class's function; throws a runtime error for a class that is not registered.
    TQResult GetControlCreateFunction(StringT<> const& className, CreateFunction& function) const;

    // The root control of a window: the top-level descriptor of that name, made visible
    // whatever its skin says, created without parent and given the window; null when the
    // active skin has no such control. An unregistered class throws.
    RCPtr<LControl> CreateControl(StringT<> const& controlName, RCPtr<LRootWindow> const& rootWindow) const;
    // The control for a descriptor under a parent; null when its class has no creator.
    RCPtr<LControl> CreateControl(ConstRCPtr<LControlDescriptor> const& descriptor,
                                  RCPtr<LControl> const& parent) const;
    // Re-skins a live control with the active skin's descriptor of its name; Result::Fail for
    // a null control or a name the skin lacks, else the control's SetSkin result.
    TQResult SkinControl(RCPtr<LControl> const& control) const;
    // The string table of a control of that name: under a parent, the table the parent's
    // class names for it; without, the application's table for it.
    RCPtr<LStringTable> GetStringTable(RCPtr<LControl> const& parent, StringT<> const& controlName) const;

    // The top-level control of that name in the active application skin, the last of that name;
    // the shared null when there is none, no skin is loaded or the active index is out of range.
    RCPtr<LControlDescriptor> const& GetControlDescriptor(StringT<> const& controlName) const;
    // A copy of the descriptor under another name with another layout, for item controls made
    // from a template.
    ConstRCPtr<LControlDescriptor> GetControlDescriptorWithLayout(ConstRCPtr<LControlDescriptor> const& descriptor,
                                                                  RCPtr<LLayoutDescriptor> const& layout,
                                                                  StringT<> const& controlName) const;

    // The font the active application skin gives: a non-empty name, a size of at least 1 and a
    // style other than "not given" are copied out. 0 when one was, else 1 (also without an
    // active application skin).
    TQResult GetApplicationFontOverrides(StringT<>& name, float& size, int& style) const;
    // The translation a "FontXLat" entered for the name, or the name itself.
    StringT<> TranslateFontName(StringT<> const& name) const;

    unsigned long GetApplicationSkinCount() const { return mApplicationSkins.GetCount(); }
    // Stores the index unchecked; the getters treat an index out of range as no skin. Returns 0.
    TQResult SetActiveApplicationSkin(unsigned long index);
    unsigned long GetActiveApplicationSkin() const { return mActiveSkinIndex; }
    // The application descriptor of each top-level "Skin", in document order.
    RCPtrArray<LControlDescriptor> const& GetApplicationSkins() const { return mApplicationSkins; }

    // The named objects defined so far; null when the name is not defined.
    RCPtr<LColorizer> GetColorizer(StringT<> const& name) const;
    RCPtr<LVisualPartDescriptor> GetPartDescriptor(StringT<> const& name) const;
    RCPtr<LLookDescriptor> GetLookDescriptor(StringT<> const& name) const;
    RCPtr<LSkinDescriptor::LookList> GetLookList(StringT<> const& name) const;

    // "::" or the folder of the last LoadResources followed by "/": the prefix of image paths.
    StringT<> const& GetResourceFolder() const { return mResourceFolder; }
    void SetResourceFolder(StringT<> const& folder) { mResourceFolder = folder; }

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
    template <class T>
    using NamedObjects = std::map<StringT<>, RCPtr<T>>;

    // The font settings of the last "SubControl", taken over by its nested "Skin".
    struct PendingFont {
        StringT<> name;
        float size = 0.0f;
        int style = LSkinDescriptor::kFontStyleNotGiven;
        bool inheritsFromParent = false;
        bool sizeIsRelative = false;
    };

    // The skin reader (skin mode).
    TQResult ParseSkins(char const* bytes, std::size_t size);
    void SkinStartElement(char const* name, XMLAttributes const& attributes);
    void SkinEndElement(char const* name);
    void ColorizerElement(XMLAttributes const& attributes);
    void PartElement(XMLAttributes const& attributes);
    void LookElement(XMLAttributes const& attributes);
    void LookListEntryElement(XMLAttributes const& attributes);
    void ClientPartElement(XMLAttributes const& attributes);
    void NonClientPartElement(XMLAttributes const& attributes);
    void TextPropertiesElement(XMLAttributes const& attributes);
    void LookListElement(XMLAttributes const& attributes);
    void SkinElement(XMLAttributes const& attributes);
    void FontTranslationElement(XMLAttributes const& attributes);
    void SubControlElement(XMLAttributes const& attributes);
    void ApplyLayoutAttributes(XMLAttributes const& attributes, LLayoutDescriptor& layout, bool topLevel) const;
    void CreateParameterElement(XMLAttributes const& attributes);
    // Whether the current control descriptor is the application descriptor being read.
    bool IsCurrentApplicationDescriptor() const;
    RCPtr<LControlDescriptor> const& GetActiveApplicationDescriptor() const;

    // The string-table reader (string mode).
    void StringStartElement(char const* name, XMLAttributes const& attributes);
    void StringLocaleElement(XMLAttributes const& attributes);
    // The text of a matching "Locale" comes in pieces (one per line, one per entity reference):
    // they are collected as bytes and the text is made once, when the element ends, so that a
    // long text costs time in proportion to its length.
    void CollectCharacters(char const* text, int length);
    void FinishCollectedText();
    // Parses the document for each language in turn until one of them matches a text; the
    // locale id ends at the language that matched, or at the last one tried.
    void RunLocalePasses(char const* bytes, std::size_t size, std::initializer_list<int> lcids);
    void LoadStringTableDocument(StringT<> const& path, std::initializer_list<int> lcids);
    void ApplicationElement(XMLAttributes const& attributes);

    StringT<> mApplicationName;
    int mLocaleID = kEnglishLCID;
    StringT<> mResourceFolder;
    TableMap mStringTables;
    std::map<StringT<>, CreateFunction> mClassRegistry;

    NamedObjects<LColorizer> mColorizers;
    NamedObjects<LVisualPartDescriptor> mParts;
    NamedObjects<LLookDescriptor> mLooks;
    NamedObjects<LSkinDescriptor::LookList> mLookLists;
    std::map<StringT<>, StringT<>> mFontTranslations;
    RCPtrArray<LControlDescriptor> mApplicationSkins;
    unsigned long mActiveSkinIndex = 0;

    // Reader state.
    bool mStringMode = false;
    LStringTable::StringMap* mCurrentStringTable = nullptr;
    StringT<> mCurrentStringID;
    StringT<>* mCollectedText = nullptr;  // where the collected bytes go
    std::string mCollectedBytes;
    int mMatchCount = 0;
    bool mInLooks = false;
    bool mInCreateParameter = false;
    RCPtr<LControlDescriptor> mCurrentControl;
    RCPtr<LLookDescriptor> mCurrentLook;
    RCPtr<LSkinDescriptor::LookList> mCurrentLookList;
    RCPtr<LStringTable> mCurrentCreateParams;
    std::string mCurrentParameterID;
    PendingFont mPendingFont;
    static constexpr int kNoFontLocale = -1;
    int mFontLocale = kNoFontLocale;
};

}  // namespace TQ
