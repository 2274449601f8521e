// The skin reader of the control factory. Elements are recognised by name wherever they stand;
// their meaning comes from the current objects that earlier elements set (current control
// descriptor, look, look list). An element whose current object does not exist, or whose
// required attribute is missing, is ignored; so is a reference to a name not yet defined. The
// first definition of a name stays.
#include <cstring>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/XMLDocumentSource.h"

namespace TQ {

namespace {

// This class name marks the descriptors that SkinElement creates for application skins.
// SubControlElement compares against it to tell whether a control is top-level.
char const* const kApplicationClass = "Application";

// The comparison is exact and case-sensitive, and both pointers must be non-null.
bool Is(char const* name, char const* expected)
{
    return std::strcmp(name, expected) == 0;
}

// Reads every named attribute as an int; false as soon as one is missing.
template <std::size_t N>
bool GetIntAttributes(XMLAttributes const& attributes, char const* const (&names)[N], int (&values)[N])
{
    // When this returns false, the values read before the missing name have already been written
    // and the rest are untouched.
    for (std::size_t i = 0; i < N; ++i) {
        if (!LXMLReader::GetIntAttribute(attributes, names[i], values[i]))
            return false;
    }
    return true;
}

// Any text other than "Tile" or "Center" stretches, including misspelled or empty text.
LBitmap::ResizeType ResizeTypeOf(char const* text)
{
    if (Is(text, "Tile"))
        return LBitmap::RESIZE_TILE;
    if (Is(text, "Center"))
        return LBitmap::RESIZE_CENTER;
    return LBitmap::RESIZE_STRETCH;
}

// The reference words of positions and sizes; any other text names a sibling.
int PositionReferenceOf(char const* text)
{
    // "Parent" and "Screen" mean the same reference, as do "Client" and "Active Window".
    if (Is(text, "Parent") || Is(text, "Screen"))
        return LayoutPosition::kParent;
    if (Is(text, "Client") || Is(text, "Active Window"))
        return LayoutPosition::kClient;
    return LayoutPosition::kSibling;
}

int SizeReferenceOf(char const* text)
{
    if (Is(text, "Self"))
        return LayoutSize::kSelf;
    // For example, "Self" gives kSelf and "Client" gives LayoutPosition::kClient unchanged. A name
    // such as "OkButton" maps through kSibling to LayoutSize::kSibling.
    int const reference = PositionReferenceOf(text);
    return reference == LayoutPosition::kSibling ? LayoutSize::kSibling : reference;
}

// The skin attribute names of one dimension ("X" or "Y").
struct DimensionNames {
    std::string prefix;
    // For example, prefix "X" with suffix "PositionRel" gives "XPositionRel".
    std::string Of(char const* suffix) const { return prefix + suffix; }
};

void ApplyFloat(XMLAttributes const& attributes, std::string const& name, float& out)
{
    // The reader's result is ignored, so a missing or unreadable attribute goes unreported here.
    LXMLReader::GetFloatAttribute(attributes, name.c_str(), out);
}

// The absolute layout values: decimal, stored as double.
void ApplyAbsolute(XMLAttributes const& attributes, std::string const& name, double& out)
{
    // An absent attribute leaves out untouched. A present one is parsed as a decimal integer and
    // stored as a double.
    if (char const* const value = attributes.Find(name.c_str()))
        out = LXMLReader::ParseDecimalInt(value);
}

void ApplyMinMax(XMLAttributes const& attributes, DimensionNames const& names, char const* kind, LayoutMinMaxSize& out)
{
    // For example, prefix "Y" with kind "MaxSize" reads "YMaxSizeToControl", "YMaxSizeRel" and
    // "YMaxSizeAbs".
    std::string const stem = names.prefix + kind;
    if (char const* const reference = attributes.Find((stem + "ToControl").c_str())) {
        // "Self" clears otherControl and leaves referenceName as it was. Any other text is kept as
        // the name of the other control.
        out.otherControl = !Is(reference, "Self");
        if (out.otherControl)
            out.referenceName = StringT<>(reference);
    }
    ApplyFloat(attributes, stem + "Rel", out.relative);
    ApplyAbsolute(attributes, stem + "Abs", out.absolute);
}

void ApplyDimension(XMLAttributes const& attributes, DimensionNames const& names, LLayoutDescriptor& layout,
                    int dimension)
{
    // The caller passes dimension 0 for the "X" attributes and 1 for the "Y" attributes.
    LayoutPosition& position = layout.position[dimension];
    ApplyFloat(attributes, names.Of("PlacementAnchor"), position.anchor);
    if (char const* const docked = attributes.Find(names.Of("IsDocked").c_str()))
        position.docked = LXMLReader::ParseBool(docked);
    if (char const* const reference = attributes.Find(names.Of("PositionToControl").c_str())) {
        position.reference = PositionReferenceOf(reference);
        // Only a sibling reference keeps its text. The reference words "Parent", "Client" and the
        // rest are stored as codes alone.
        if (position.reference == LayoutPosition::kSibling)
            position.referenceName = StringT<>(reference);
    }
    ApplyFloat(attributes, names.Of("PositionRel"), position.relative);
    ApplyAbsolute(attributes, names.Of("PositionAbs"), position.absolute);

    LayoutSize& size = layout.size[dimension];
    if (char const* const reference = attributes.Find(names.Of("SizeToControl").c_str())) {
        size.reference = SizeReferenceOf(reference);
        if (size.reference == LayoutSize::kSibling)
            size.referenceName = StringT<>(reference);
    }
    ApplyFloat(attributes, names.Of("SizeRel"), size.relative);
    ApplyAbsolute(attributes, names.Of("SizeAbs"), size.absolute);
}

}  // namespace

TQResult LControlFactory::LoadSkins(StringT<> const& path)
{
    // Embedded documents are parsed straight from their bytes, and an empty resource counts as not
    // found.
    if (XMLDocumentSource::IsResourcePath(path)) {
        XMLDocumentSource::Bytes const resource = XMLDocumentSource::FindEmbeddedDocument(path);
        if (resource.size == 0)
            return Result::Fail;
        return ParseSkins(resource.data, resource.size);
    }
    std::vector<char> file;
    // Read errors become results instead of exceptions. Running out of memory gets its own code,
    // and any other failure is a plain Fail.
    try {
        file = XMLDocumentSource::ReadWholeFile(path);
    } catch (std::bad_alloc const&) {
        return XMLDocumentSource::kNoMemoryForFile;
    } catch (...) {
        return Result::Fail;
    }
    return ParseSkins(file.data(), file.size());
}

// The named objects and the application skins stay, so a second load adds to the first.
TQResult LControlFactory::ParseSkins(char const* bytes, std::size_t size)
{
    // The per-parse flags and the current control start clean. Afterwards the current objects are
    // cleared and the first application skin becomes active, whatever ParseXML returned.
    mStringMode = false;
    mInCreateParameter = false;
    mInLooks = false;
    mCurrentControl.SetNull();
    TQResult const result = ParseXML(bytes, size);
    mCurrentControl.SetNull();
    mCurrentCreateParams.SetNull();
    mActiveSkinIndex = 0;
    return result;
}

void LControlFactory::SkinStartElement(char const* name, XMLAttributes const& attributes)
{
    // Element names that match none of these branches are ignored.
    if (Is(name, "Colorizer"))
        ColorizerElement(attributes);
    else if (Is(name, "Part"))
        PartElement(attributes);
    else if (Is(name, "Looks"))
        mInLooks = true;
    else if (Is(name, "Look"))
        mInLooks ? LookElement(attributes) : LookListEntryElement(attributes);
    else if (Is(name, "ClientPart"))
        ClientPartElement(attributes);
    else if (Is(name, "NonClientPart"))
        NonClientPartElement(attributes);
    else if (Is(name, "TextProperties"))
        TextPropertiesElement(attributes);
    else if (Is(name, "LookLists"))
        mCurrentControl.SetNull();
    else if (Is(name, "LookList"))
        LookListElement(attributes);
    else if (Is(name, "Skin"))
        SkinElement(attributes);
    else if (Is(name, "FontLocale"))
        GetIntAttribute(attributes, "LCID", mFontLocale);
    else if (Is(name, "FontXLat"))
        FontTranslationElement(attributes);
    else if (Is(name, "SubControl"))
        SubControlElement(attributes);
    else if (Is(name, "CreateParamList"))
        mCurrentCreateParams = !!mCurrentControl ? LStringTable::Create({}) : RCPtr<LStringTable>();
    else if (Is(name, "CreateParam"))
        CreateParameterElement(attributes);
}

void LControlFactory::SkinEndElement(char const* name)
{
    // A stray SubControl end with no current control does nothing.
    if (Is(name, "SubControl")) {
        if (!mCurrentControl)
            return;
        mCurrentControl->SortChildrenByLayoutOrder();
        // Control returns to the parent descriptor, so the next SubControl nests beside this one.
        // For a top-level control, that parent is the application descriptor.
        mCurrentControl = RCPtr<LControlDescriptor>(mCurrentControl->GetParent());
    } else if (Is(name, "Skin")) {
        // Only the end of the application's Skin clears the current control. A control's own Skin
        // end leaves it current so that its SubControls nest under it.
        if (IsCurrentApplicationDescriptor())
            mCurrentControl.SetNull();
    } else if (Is(name, "Looks")) {
        mInLooks = false;
    } else if (Is(name, "CreateParamList")) {
        if (!!mCurrentControl && !!mCurrentCreateParams)
            mCurrentControl->SetCreateParams(mCurrentCreateParams);
    } else if (Is(name, "CreateParam")) {
        mInCreateParameter = false;
    }
}

void LControlFactory::ColorizerElement(XMLAttributes const& attributes)
{
    StringT<> name;
    char const* const type = attributes.Find("ColorType");
    char const* const color = attributes.Find("Color");
    // Name, ColorType and Color are required. A name that is already known is skipped, so its
    // first definition wins.
    if (!GetAttribute(attributes, "Name", name) || !type || !color || mColorizers.count(name))
        return;
    // Any ColorType other than the two gradient words gives a solid fill.
    auto colorType = LColorizer::kSolidFill;
    if (Is(type, "LinearGradient"))
        colorType = LColorizer::kLinearGradient;
    else if (Is(type, "RadialGradient"))
        colorType = LColorizer::kRadialGradient;
    ColorF endColor;
    float points[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // For example, a LinearGradient without GradientEndY becomes a solid fill. The start X, start
    // Y and end X it did read are still passed to Create.
    if (colorType != LColorizer::kSolidFill) {
        // A gradient needs all five; the points read before the first missing one are kept.
        char const* const end = attributes.Find("GradientEndColor");
        char const* const pointNames[] = {"GradientStartX", "GradientStartY", "GradientEndX", "GradientEndY"};
        bool complete = end != nullptr;
        for (int i = 0; complete && i < 4; ++i)
            complete = GetFloatAttribute(attributes, pointNames[i], points[i]);
        if (complete)
            endColor = ColorF(end);
        else
            colorType = LColorizer::kSolidFill;
    }
    // For a solid fill, endColor stays default-constructed.
    mColorizers.emplace(
        name, LColorizer::Create(name, colorType, ColorF(color), endColor, points[0], points[1], points[2], points[3]));
}

void LControlFactory::PartElement(XMLAttributes const& attributes)
{
    StringT<> name;
    int width = 0;
    int height = 0;
    char const* const resize = attributes.Find("ResizeType");
    // Name, Width, Height and ResizeType are required, and an existing part name is kept as first
    // defined.
    if (!GetAttribute(attributes, "Name", name) || !GetIntAttribute(attributes, "Width", width) ||
        !GetIntAttribute(attributes, "Height", height) || !resize || mParts.count(name))
        return;
    LBitmap::BitmapDescriptor image;
    StringT<> imageFile;
    int x = 0;
    int y = 0;
    // An image is set only when the file name is non-empty and both locations are given. Its
    // rectangle takes the part's Width and Height, and its file name is lowercased.
    if (GetAttribute(attributes, "ImageFile", imageFile) && !imageFile.IsEmpty() &&
        GetIntAttribute(attributes, "ImageLocX", x) && GetIntAttribute(attributes, "ImageLocY", y)) {
        image.fileName = mResourceFolder + imageFile.ToLower();
        image.rect = RectT<long>(x, y, width, height);
    }
    RCPtr<LColorizer> colorizer;
    StringT<> colorizerName;
    if (GetAttribute(attributes, "ColorizerName", colorizerName))
        colorizer = GetColorizer(colorizerName);
    float alpha = 1.0f;
    GetFloatAttribute(attributes, "ColorizerAlphaMod", alpha);
    LBitmap::BitmapDescriptor mask;
    StringT<> maskFile;
    // The mask uses the same x and y variables as the image and the part's size. Unlike the image
    // file, the mask file name is not lowercased.
    if (GetAttribute(attributes, "ColorizerMaskFile", maskFile) && GetIntAttribute(attributes, "MaskLocX", x) &&
        GetIntAttribute(attributes, "MaskLocY", y)) {
        mask.fileName = mResourceFolder + maskFile;
        mask.rect = RectT<long>(x, y, width, height);
    }
    LBitmap::ResizeType const resizeType = ResizeTypeOf(resize);
    // A part with neither an image nor a colorizer comes out null and is dropped.
    RCPtr<LVisualPartDescriptor> const part =
        image.fileName.IsEmpty()
            ? LVisualPartDescriptor::Create(name, colorizer, SizeT<long>(width, height), resizeType, alpha, mask)
            : LVisualPartDescriptor::Create(name, image, resizeType, colorizer, alpha, mask);
    if (!!part)
        mParts.emplace(name, part);
}

void LControlFactory::LookElement(XMLAttributes const& attributes)
{
    StringT<> name;
    if (!GetAttribute(attributes, "Name", name))
        return;
    // A look defined again under a known name is filled but not entered.
    mCurrentLook = LLookDescriptor::Create(name);
    if (!!mCurrentLook)
        mLooks.emplace(name, mCurrentLook);
}

void LControlFactory::LookListEntryElement(XMLAttributes const& attributes)
{
    StringT<> name;
    char const* const index = attributes.Find("Index");
    // An entry needs a current look list, which is null after a redefined list, along with both
    // Name and Index.
    if (!mCurrentLookList || !GetAttribute(attributes, "Name", name) || !index)
        return;
    RCPtr<LLookDescriptor> const look = GetLookDescriptor(name);
    int const slot = ParseDecimalInt(index);
    // A negative index or one past the end is ignored. For example, with NumLooks 3, an Index of 3
    // changes nothing, as does a look that is not yet defined.
    if (!!look && slot >= 0 && static_cast<unsigned long>(slot) < mCurrentLookList->GetCount())
        (*mCurrentLookList)[slot] = look;
}

void LControlFactory::ClientPartElement(XMLAttributes const& attributes)
{
    static char const* const kOffsets[] = {"OffsetLeft", "OffsetTop", "OffsetRight", "OffsetBottom"};
    StringT<> name;
    int offsets[4];
    // All four offsets are required, because the client part is docked to every edge.
    if (!mCurrentLook || !GetAttribute(attributes, "Name", name) || !GetIntAttributes(attributes, kOffsets, offsets))
        return;
    RCPtr<LVisualPartDescriptor> const part = GetPartDescriptor(name);
    if (!part)
        return;
    LDockedPart::DockingInfo docking;
    docking.dockingFlags = LDockedPart::DockingInfo::kLeft | LDockedPart::DockingInfo::kTop |
                           LDockedPart::DockingInfo::kRight | LDockedPart::DockingInfo::kBottom;
    docking.leftOffset = offsets[0];
    docking.topOffset = offsets[1];
    docking.rightOffset = offsets[2];
    docking.bottomOffset = offsets[3];
    mCurrentLook->SetClientPart(LDockedPart::Create(part, docking));
}

void LControlFactory::NonClientPartElement(XMLAttributes const& attributes)
{
    StringT<> name;
    if (!mCurrentLook || !GetAttribute(attributes, "Name", name))
        return;
    RCPtr<LVisualPartDescriptor> const part = GetPartDescriptor(name);
    if (!part)
        return;
    using Docking = LDockedPart::DockingInfo;
    Docking docking;
    struct Edge {
        char const* attribute;
        int flag;
        int Docking::*offset;
    } const edges[] = {{"OffsetLeft", Docking::kLeft, &Docking::leftOffset},
                       {"OffsetTop", Docking::kTop, &Docking::topOffset},
                       {"OffsetRight", Docking::kRight, &Docking::rightOffset},
                       {"OffsetBottom", Docking::kBottom, &Docking::bottomOffset}};
    // Each offset that is present adds its edge's flag. For example, giving only OffsetLeft and
    // OffsetTop docks the part to the left and top edges.
    for (Edge const& edge : edges) {
        if (GetIntAttribute(attributes, edge.attribute, docking.*edge.offset))
            docking.dockingFlags |= edge.flag;
    }
    // A width of zero or less counts as no width, and the same holds for height below.
    docking.hasWidth = GetIntAttribute(attributes, "Width", docking.width) && docking.width > 0;
    docking.hasHeight = GetIntAttribute(attributes, "Height", docking.height) && docking.height > 0;
    mCurrentLook->AddNonClientPart(LDockedPart::Create(part, docking));
}

void LControlFactory::TextPropertiesElement(XMLAttributes const& attributes)
{
    static char const* const kFloats[] = {"TextLeftRel", "TextRightRel",  "TextHAlign",
                                          "TextTopRel",  "TextBottomRel", "TextVAlign"};
    static char const* const kInts[] = {"TextLeftAbs", "TextRightAbs", "TextTopAbs", "TextBottomAbs"};
    float f[6];
    int i[4];
    StringT<> foreground;
    // The four absolute values, the foreground part name and all six relative values must all be
    // present, or the look is left unchanged.
    if (!mCurrentLook || !GetIntAttributes(attributes, kInts, i) ||
        !GetAttribute(attributes, "TextForegroundPart", foreground))
        return;
    for (int n = 0; n < 6; ++n) {
        if (!GetFloatAttribute(attributes, kFloats[n], f[n]))
            return;
    }
    RCPtr<LVisualPartDescriptor> const part = GetPartDescriptor(foreground);
    if (!!part)
        mCurrentLook->SetTextAttributes(f[0], i[0], f[1], i[1], f[2], f[3], i[2], f[4], i[3], f[5], part);
}

void LControlFactory::LookListElement(XMLAttributes const& attributes)
{
    StringT<> name;
    int count = 0;
    if (!GetAttribute(attributes, "Name", name) || !GetIntAttribute(attributes, "NumLooks", count))
        return;
    // Inside a control before its skin there is no skin to take the list.
    if (!!mCurrentControl && !mCurrentControl->GetSkinDescriptor())
        return;
    RCPtr<LSkinDescriptor::LookList> list = GetLookList(name);
    if (!list) {
        // A NumLooks below zero gives an empty list.
        list = LSkinDescriptor::LookList::Create(static_cast<unsigned int>(count > 0 ? count : 0), 0);
        mLookLists.emplace(name, list);
        mCurrentLookList = list;
    } else {
        mCurrentLookList.SetNull();  // the entries that follow belong to the first definition
    }
    // The new list, or the existing one on redefinition, becomes the current control's skin list.
    // Inside "LookLists" there is no current control, so nothing is attached.
    if (!!mCurrentControl)
        mCurrentControl->GetSkinDescriptor()->lookList = list;
}

void LControlFactory::SkinElement(XMLAttributes const& attributes)
{
    StringT<> name;
    if (!GetAttribute(attributes, "Name", name))
        return;
    RCPtr<LSkinDescriptor> const skin = LSkinDescriptor::Create(name);
    // With no current control, a Skin starts a new application skin. Its descriptor is appended
    // and made active, its font comes from this element, and the font translations start empty for
    // it.
    if (!mCurrentControl) {
        mCurrentControl = LControlDescriptor::Create(kApplicationClass, mApplicationName, RCPtr<LControlDescriptor>());
        mActiveSkinIndex = static_cast<unsigned long>(mApplicationSkins.AppendItem(mCurrentControl));
        GetAttribute(attributes, "FontName", skin->fontName);
        GetFloatAttribute(attributes, "FontSize", skin->fontSize);
        GetIntAttribute(attributes, "FontStyle", skin->fontStyle);
        mFontTranslations.clear();
    } else {
        // A control's skin takes the font gathered at its SubControl element. The name is
        // translated only by the translations read so far.
        skin->fontName = TranslateFontName(mPendingFont.name);
        skin->fontSize = mPendingFont.size;
        skin->fontStyle = mPendingFont.style;
        skin->fontInheritsFromParent = mPendingFont.inheritsFromParent;
        skin->fontSizeIsRelative = mPendingFont.sizeIsRelative;
        StringT<> lookList;
        if (GetAttribute(attributes, "LookList", lookList))
            skin->lookList = GetLookList(lookList);
    }
    mCurrentControl->SetSkin(skin);
}

void LControlFactory::FontTranslationElement(XMLAttributes const& attributes)
{
    StringT<> name;
    StringT<> translation;
    // Translations apply only when the skin's FontLocale equals mLocaleID and a control is
    // current.
    if (mFontLocale != mLocaleID || !mCurrentControl || !GetAttribute(attributes, "Name", name) ||
        !GetAttribute(attributes, "XLat", translation))
        return;
    mFontTranslations.emplace(name, translation);
    RCPtr<LSkinDescriptor> const& skin = mCurrentControl->GetSkinDescriptor();
    // A skin whose font name was already set under the untranslated name is updated in place.
    if (!!skin && skin->fontName == name)
        skin->fontName = translation;
}

void LControlFactory::SubControlElement(XMLAttributes const& attributes)
{
    if (!mCurrentControl)
        return;
    StringT<> className;
    StringT<> name;
    if (!GetAttribute(attributes, "Class", className) || !GetAttribute(attributes, "Name", name))
        TQ_THROW(RuntimeError, "Bad Subcontrol Element");
    // A control counts as top-level when its parent's class name is "Application".
    bool const topLevel = mCurrentControl->GetClassName() == kApplicationClass;
    RCPtr<LControlDescriptor> const control = LControlDescriptor::Create(className, name, mCurrentControl);
    mCurrentControl->AddChild(control);
    // The new descriptor stays current until its SubControl end element moves control back to the
    // parent.
    mCurrentControl = control;
    RCPtr<LLayoutDescriptor> const layout = LLayoutDescriptor::Create();
    ApplyLayoutAttributes(attributes, *layout, topLevel);
    control->SetLayout(layout);

    // The pending font is reset for each control and read by the next Skin element.
    mPendingFont = PendingFont();
    GetBoolAttribute(attributes, "FontInheritsFromParent", mPendingFont.inheritsFromParent);
    GetBoolAttribute(attributes, "FontSizeIsRelative", mPendingFont.sizeIsRelative);
    GetAttribute(attributes, "FontName", mPendingFont.name);
    // Without a FontSize, the relative flag is dropped even if it was given.
    if (!GetFloatAttribute(attributes, "FontSize", mPendingFont.size))
        mPendingFont.sizeIsRelative = false;
    GetIntAttribute(attributes, "FontStyle", mPendingFont.style);
}

// In the order the skin lists them; "TabStop" and "IsVisible" do not apply to the top-level
// controls of an application skin.
void LControlFactory::ApplyLayoutAttributes(XMLAttributes const& attributes, LLayoutDescriptor& layout,
                                            bool topLevel) const
{
    if (char const* const clip = attributes.Find("ClipToParent"))
        layout.clipToParent = ParseBool(clip);
    if (char const* const zOrder = attributes.Find("Z_Order"))
        layout.zOrder = ParseDecimalInt(zOrder);
    // Both here and for "IsVisible", a top-level control keeps its default value.
    if (char const* const tabStop = attributes.Find("TabStop"); tabStop && !topLevel)
        layout.tabStop = ParseDecimalInt(tabStop);
    GetIntAttribute(attributes, "LayoutOrder", layout.layoutOrder);
    if (char const* const visible = attributes.Find("IsVisible"); visible && !topLevel)
        layout.visible = ParseBool(visible);
    // The "X" names fill index 0 and the "Y" names fill index 1 of each layout array.
    DimensionNames const dimensions[] = {{"X"}, {"Y"}};
    for (int dimension = 0; dimension < 2; ++dimension)
        ApplyDimension(attributes, dimensions[dimension], layout, dimension);
    for (int dimension = 0; dimension < 2; ++dimension) {
        ApplyMinMax(attributes, dimensions[dimension], "MinSize", layout.minSize[dimension]);
        ApplyMinMax(attributes, dimensions[dimension], "MaxSize", layout.maxSize[dimension]);
    }
    GetAttribute(attributes, "TextDecoration", layout.textDecoration);
    // Unrecognised overflow text leaves the layout's value unchanged. Y accepts no "Wrap".
    if (char const* const overflow = attributes.Find("TextOverflowXType")) {
        if (Is(overflow, "Clip"))
            layout.textOverflowX = LLayoutDescriptor::kOverflowClip;
        else if (Is(overflow, "Expand"))
            layout.textOverflowX = LLayoutDescriptor::kOverflowExpand;
        else if (Is(overflow, "Wrap"))
            layout.textOverflowX = LLayoutDescriptor::kOverflowWrap;
    }
    if (char const* const overflow = attributes.Find("TextOverflowYType")) {
        if (Is(overflow, "Clip"))
            layout.textOverflowY = LLayoutDescriptor::kOverflowYClip;
        else if (Is(overflow, "Expand"))
            layout.textOverflowY = LLayoutDescriptor::kOverflowYExpand;
    }
}

void LControlFactory::CreateParameterElement(XMLAttributes const& attributes)
{
    char const* const id = attributes.Find("ID");
    if (!id)
        return;
    // Without an ID the element is skipped and the flag stays as it was. The flag is cleared at
    // the CreateParam end element.
    mCurrentParameterID = id;
    mInCreateParameter = true;
}

bool LControlFactory::IsCurrentApplicationDescriptor() const
{
    // The result is false whenever there is no current control, even when no application skin
    // exists.
    return !!mCurrentControl && mCurrentControl == GetActiveApplicationDescriptor();
}

RCPtr<LControlDescriptor> const& LControlFactory::GetActiveApplicationDescriptor() const
{
    // An index past the end, as with index 0 before any skin is loaded, returns the shared null
    // pointer.
    if (mActiveSkinIndex >= mApplicationSkins.GetCount())
        return RCPtr<LControlDescriptor>::Null;
    return mApplicationSkins[mActiveSkinIndex];
}

}  // namespace TQ
