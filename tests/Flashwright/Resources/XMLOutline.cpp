/*
 * Reads an XML document into a flat list of elements, independent of the framework's skin and
 * string-table readers. ReadDocumentBytes takes the bytes either from a file or from an embedded
 * resource, and ReadOutline feeds them to OutlineReader. As each element starts, OutlineReader
 * records its name, its nesting depth and those of its attributes whose names it knows. Character
 * data is appended to the innermost element still open. A parse failure throws std::runtime_error
 * carrying the reader's error text.
 */
#include "tests/Flashwright/Resources/XMLOutline.h"

#include <stdexcept>

#include "TQFramework/ControlBase/XMLDocumentSource.h"
#include "TQFramework/ControlBase/XMLReader.h"

namespace TQTest {

namespace {

class OutlineReader : public TQ::LXMLReader {
public:
    std::vector<XMLElement> elements;

protected:
    // The depth is the number of elements open when this one starts. Only attributes named in
    // kKnownAttributes are copied, because XMLAttributes is searched by name; any other attribute
    // is silently dropped and later reads as empty.
    void XMLStartElement(char const* name, TQ::XMLAttributes const& attributes) override
    {
        XMLElement element;
        element.name = name;
        element.depth = mDepth++;
        for (char const* key : kKnownAttributes) {
            if (char const* value = attributes.Find(key))
                element.attributes[key] = value;
        }
        elements.push_back(element);
        // Keeps the index rather than a pointer or reference, since later push_back calls may
        // reallocate elements.
        mOpen.push_back(elements.size() - 1);
    }
    void XMLEndElement(char const*) override
    {
        // Ignores an end with nothing open, so mDepth never goes negative.
        if (!mOpen.empty()) {
            mOpen.pop_back();
            --mDepth;
        }
    }
    void XMLCharacters(char const* text, int length) override
    {
        // Text arriving in several chunks accumulates on the same element. Text between child tags
        // goes to the enclosing element, and text outside any element is dropped.
        if (!mOpen.empty())
            elements[mOpen.back()].text.append(text, static_cast<std::size_t>(length));
    }

private:
    // XMLAttributes answers by name only: the attributes the assets' documents use.
    static constexpr char const* kKnownAttributes[] = {"Name",
                                                       "ID",
                                                       "LCID",
                                                       "Class",
                                                       "LookList",
                                                       "NumLooks",
                                                       "Index",
                                                       "ImageFile",
                                                       "ImageLocX",
                                                       "ImageLocY",
                                                       "Width",
                                                       "Height",
                                                       "ColorizerName",
                                                       "ColorType",
                                                       "Color",
                                                       "TextForegroundPart",
                                                       "FontName",
                                                       "XPositionToControl",
                                                       "YPositionToControl",
                                                       "XSizeToControl",
                                                       "YSizeToControl"};
    // Indices into elements of the elements currently open, innermost last.
    std::vector<std::size_t> mOpen;
    int mDepth = 0;
};

}  // namespace

// An absent attribute and an attribute with an empty value both return an empty string.
std::string XMLElement::Attribute(char const* key) const
{
    auto const found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
}

std::vector<char> ReadDocumentBytes(TQ::StringT<> const& path)
{
    // Plain paths are read whole from disk; resource paths are looked up among the embedded
    // documents instead.
    if (!TQ::XMLDocumentSource::IsResourcePath(path))
        return TQ::XMLDocumentSource::ReadWholeFile(path);
    TQ::XMLDocumentSource::Bytes const bytes = TQ::XMLDocumentSource::FindEmbeddedDocument(path);
    return std::vector<char>(bytes.data, bytes.data + bytes.size);
}

std::vector<XMLElement> ReadOutline(TQ::StringT<> const& path)
{
    std::vector<char> const bytes = ReadDocumentBytes(path);
    OutlineReader reader;
    // Any nonzero result from ParseXML counts as malformed.
    if (reader.ParseXML(bytes.data(), bytes.size()) != 0)
        throw std::runtime_error("malformed document " + path.Narrow() + ": " + reader.GetLastErrorText().Narrow());
    return reader.elements;
}

}  // namespace TQTest
