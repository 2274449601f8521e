/*
 * Implements the factory's lookups and the routing of XML callbacks. String tables are stored as
 * maps keyed by table id, and each request builds a new LStringTable from the stored map. Class
 * registrations map a class name to its creation function. Named colorizers, parts, looks and look
 * lists each sit in their own map and are found by name. LoadResources picks embedded resources or
 * a file folder and loads the string tables before the skins. The XML callbacks go to the string
 * reader or the skin reader according to mStringMode.
 */
#include "TQFramework/ControlBase/ControlFactory.h"

#include <cstring>

namespace TQ {

namespace {
char const* const kFrameworkTableID = "Framework";
char const* const kTableIDSeparator = "|";
// The folder that names the embedded resources of the Windows program.
char const* const kResourceFolder = "::";
}  // namespace

LControlFactory::LControlFactory(StringT<> const& applicationName) : mApplicationName(applicationName)
{}

RCPtr<LControlFactory> LControlFactory::Create(StringT<> const& applicationName)
{
    return RCPtr<LControlFactory>(new LControlFactory(applicationName));
}

StringT<> LControlFactory::GetStringTableID(StringT<> const& ownerName, StringT<> const& controlName)
{
    // For example, owner "Main" and control "OK" give "Main|OK". An empty owner gives "|OK", which
    // is how GetAppStringTable builds the application's own table id from its name.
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

TQResult LControlFactory::LoadResources(StringT<> const& folder, int lcid)
{
    // Only the exact folder "::" selects embedded resources. Any other folder gets "/" appended,
    // so "res" reads "res/StringTables.xml", "res/FrameworkStrings.xml" and "res/Skins.xml".
    if (folder == kResourceFolder) {
        mResourceFolder = folder;
        TQResult const result = LoadStringTables("::APP_STRINGS", "::FRAMEWORK_STRINGS", lcid);
        // When the string tables fail, their result is returned and the skins are not loaded at
        // all.
        return Result::Failed(result) ? result : LoadSkins("::APP_SKINS");
    }
    mResourceFolder = folder + StringT<>("/");
    TQResult const result = LoadStringTables(mResourceFolder + StringT<>("StringTables.xml"),
                                             mResourceFolder + StringT<>("FrameworkStrings.xml"), lcid);
    return Result::Failed(result) ? result : LoadSkins(mResourceFolder + StringT<>("Skins.xml"));
}

TQResult LControlFactory::RegisterControlClass(StringT<> const& className, CreateFunction function)
{
    // std::map::emplace leaves an existing key untouched, so a repeated class name is ignored but
    // still reports 0.
    mClassRegistry.emplace(className, function);
    return 0;
}

TQResult LControlFactory::GetControlCreateFunction(StringT<> const& className, CreateFunction& function) const
{
    auto const found = mClassRegistry.find(className);
    if (found == mClassRegistry.end())
        TQ_THROW_NO_MESSAGE(RuntimeError);
    function = found->second;
    return 0;
}

RCPtr<LControlDescriptor> const& LControlFactory::GetControlDescriptor(StringT<> const& controlName) const
{
    RCPtr<LControlDescriptor> const& application = GetActiveApplicationDescriptor();
    // The shared null is returned because the function returns a reference, and a local null would
    // dangle.
    if (!application)
        return RCPtr<LControlDescriptor>::Null;
    LControlDescriptor::Children const& controls = application->GetChildren();
    // Counts down from the last child, so a later descriptor of the same name wins. The "index-- >
    // 0" test also handles an empty list without wrapping around.
    for (unsigned long index = controls.GetCount(); index-- > 0;) {
        if (controls[index]->GetControlName() == controlName)
            return controls[index];
    }
    return RCPtr<LControlDescriptor>::Null;
}

ConstRCPtr<LControlDescriptor> LControlFactory::GetControlDescriptorWithLayout(
    ConstRCPtr<LControlDescriptor> const& descriptor, RCPtr<LLayoutDescriptor> const& layout,
    StringT<> const& controlName) const
{
    // The copy keeps the original's class name and parent. The original's child descriptors are
    // added to it rather than rebuilt, and only the name and layout differ.
    RCPtr<LControlDescriptor> const copy = LControlDescriptor::Create(
        descriptor->GetClassName(), controlName, RCPtr<LControlDescriptor>(descriptor->GetParent()));
    LControlDescriptor::Children const& children = descriptor->GetChildren();
    for (unsigned long index = 0; index < children.GetCount(); ++index)
        copy->AddChild(children[index]);
    copy->SetSkin(descriptor->GetSkinDescriptor());
    copy->SetLayout(layout);
    copy->SetCreateParams(descriptor->GetCreateParams());
    copy->SetCreateFunction(descriptor->GetCreateFunction());
    return copy;
}

TQResult LControlFactory::GetApplicationFontOverrides(StringT<>& name, float& size, int& style) const
{
    RCPtr<LControlDescriptor> const& application = GetActiveApplicationDescriptor();
    if (!application || !application->GetSkinDescriptor())
        return 1;
    LSkinDescriptor const& skin = *application->GetSkinDescriptor();
    // The result starts at 1 and becomes 0 once any one setting is found. Settings that are not
    // given leave the caller's variables as they were, so callers pass their defaults in.
    TQResult result = 1;
    if (!skin.fontName.IsEmpty()) {
        name = skin.fontName;
        result = 0;
    }
    // A size below 1, such as 0 or a negative value, counts as not given.
    if (skin.fontSize >= 1.0f) {
        size = skin.fontSize;
        result = 0;
    }
    if (skin.fontStyle != LSkinDescriptor::kFontStyleNotGiven) {
        style = skin.fontStyle;
        result = 0;
    }
    return result;
}

StringT<> LControlFactory::TranslateFontName(StringT<> const& name) const
{
    auto const found = mFontTranslations.find(name);
    return found == mFontTranslations.end() ? name : found->second;
}

TQResult LControlFactory::SetActiveApplicationSkin(unsigned long index)
{
    mActiveSkinIndex = index;
    return 0;
}

namespace {
// Uses find, so a missing name yields null without adding an entry to the map.
template <class T>
RCPtr<T> FindNamed(std::map<StringT<>, RCPtr<T>> const& objects, StringT<> const& name)
{
    auto const found = objects.find(name);
    return found == objects.end() ? RCPtr<T>() : found->second;
}
}  // namespace

RCPtr<LColorizer> LControlFactory::GetColorizer(StringT<> const& name) const
{
    return FindNamed(mColorizers, name);
}

RCPtr<LVisualPartDescriptor> LControlFactory::GetPartDescriptor(StringT<> const& name) const
{
    return FindNamed(mParts, name);
}

RCPtr<LLookDescriptor> LControlFactory::GetLookDescriptor(StringT<> const& name) const
{
    return FindNamed(mLooks, name);
}

RCPtr<LSkinDescriptor::LookList> LControlFactory::GetLookList(StringT<> const& name) const
{
    return FindNamed(mLookLists, name);
}

void LControlFactory::XMLStartElement(char const* name, XMLAttributes const& attributes)
{
    // "Application" is checked before the mode, so string documents and skin documents both set
    // the application name through it.
    if (std::strcmp(name, "Application") == 0)
        ApplicationElement(attributes);
    else if (mStringMode)
        StringStartElement(name, attributes);
    else
        SkinStartElement(name, attributes);
}

void LControlFactory::XMLEndElement(char const* name)
{
    // In string mode every closing tag flushes the collected text, whatever the element's name.
    if (mStringMode)
        FinishCollectedText();
    else
        SkinEndElement(name);
}

void LControlFactory::XMLCharacters(char const* text, int length)
{
    if (mStringMode) {
        CollectCharacters(text, length);
    } else if (mInCreateParameter && !!mCurrentCreateParams) {
        // A later piece replaces an earlier one: a value is written on one line.
        std::string const piece(text, static_cast<std::size_t>(length));
        mCurrentCreateParams->SetString(mCurrentParameterID.c_str(), StringT<>(piece.c_str()));
    }
}

void LControlFactory::ApplicationElement(XMLAttributes const& attributes)
{
    StringT<> name;
    GetAttribute(attributes, "Name", name);
    // Replaces the name given at creation. GetAppStringTable builds the application's table id
    // from this name, so later lookups use it.
    mApplicationName = name;
}

}  // namespace TQ
