/*
 * Tests LXMLReader through RecordingReader, a subclass that turns each start, end and character
 * callback into a string, so tests can compare the exact sequence that RunXMLParser or ParseXML
 * delivers. Other tests call the static attribute and number readers directly, with no parse. The
 * cases cover the skipped root, explicit lengths versus NUL-terminated text, the error text and
 * line kept after a failure, an empty buffer, a throwing handler, the nesting limit, UTF-16 input
 * and locale-independent float parsing.
 */
#include <algorithm>
#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/XMLReader.h"
#include "TQFramework/Defs/Types/DocumentNesting.h"

namespace TQ {
namespace {

// Records the handler calls as text; throws from the start handler of an element named "Throw".
class RecordingReader : public LXMLReader {
public:
    // One entry per callback, in call order: "<name", plus " a=value" when attribute a is present,
    // then "/name" for an end and the raw text for characters.
    std::vector<std::string> events;

protected:
    void XMLStartElement(char const* name, XMLAttributes const& attributes) override
    {
        // Throwing here lets a test check that an exception from a handler stops the parse.
        if (std::strcmp(name, "Throw") == 0)
            throw std::runtime_error("handler failure");
        char const* const value = attributes.Find("a");
        // Only attribute "a" is recorded, which keeps the expected strings short.
        events.push_back(std::string("<") + name + (value ? std::string(" a=") + value : std::string()));
    }
    void XMLEndElement(char const* name) override { events.push_back(std::string("/") + name); }
    // The text is built from the given length because the characters passed in are not
    // NUL-terminated.
    void XMLCharacters(char const* text, int length) override { events.push_back(std::string(text, length)); }
};

TEST(XMLReaderTest, TheRootElementIsSkippedWhateverItsName)
{
    RecordingReader reader;
    // The root's start is not recorded, but its end "/Skin" is. A length of 0 makes RunXMLParser
    // read up to the NUL.
    EXPECT_EQ(reader.RunXMLParser("<Skin a='1'><Look a='2'/>x</Skin>", 0), 0);
    EXPECT_EQ(reader.events, (std::vector<std::string>{"<Look a=2", "/Look", "x", "/Skin"}));
}

TEST(XMLReaderTest, ALengthCountsExactlyThoseBytes)
{
    RecordingReader reader;
    // "<r><a/></r>" is exactly 11 bytes, so a length of 11 stops before "<junk".
    char const text[] = "<r><a/></r><junk";
    EXPECT_EQ(reader.RunXMLParser(text, 11), 0);
    EXPECT_EQ(reader.ParseXML(text, 11), 0);
    // With 0, the whole NUL-terminated string is read, trailing "<junk" included, so the parse
    // fails.
    EXPECT_EQ(reader.RunXMLParser(text, 0), LXMLReader::kParseFailed);
}

TEST(XMLReaderTest, MalformedXmlKeepsTheExpatMessageAndLineAndWhatWasRead)
{
    RecordingReader reader;
    // The mismatched "</c>" sits on the third line. Everything before it has already been
    // delivered, up to and including "<b".
    EXPECT_EQ(reader.RunXMLParser("<r>\n<a/>\n<b></c>\n</r>", 0), LXMLReader::kParseFailed);
    EXPECT_EQ(reader.GetLastErrorText(), "mismatched tag");
    EXPECT_EQ(reader.GetLastErrorLine(), 3);
    EXPECT_EQ(reader.events, (std::vector<std::string>{"\n", "<a", "/a", "\n", "<b"}));
}

// An empty file handed over as a buffer of its length (0) must not be read as a NUL-terminated
// text: that would read past the buffer. No bytes are an empty, malformed document.
TEST(XMLReaderTest, NoBytesAtAllAreAnEmptyDocument)
{
    RecordingReader reader;
    std::vector<char> const emptyFile;
    // ParseXML takes a size of 0 as an empty buffer, unlike RunXMLParser, where 0 means reading to
    // a NUL.
    EXPECT_EQ(reader.ParseXML(emptyFile.data(), emptyFile.size()), LXMLReader::kParseFailed);
    EXPECT_EQ(reader.GetLastErrorText(), "no element found");
    EXPECT_EQ(reader.GetLastErrorLine(), 1);
    EXPECT_TRUE(reader.events.empty());
}

TEST(XMLReaderTest, AThrowingHandlerStopsTheParseAndKeepsTheLastError)
{
    RecordingReader reader;
    reader.RunXMLParser("<r>\n<b></c></r>", 0);
    ASSERT_EQ(reader.GetLastErrorLine(), 2);
    reader.events.clear();
    // Only "<a" and "/a" reach the handlers. "<after/>" and "text" are never delivered once the
    // handler for Throw throws.
    EXPECT_EQ(reader.RunXMLParser("<r><a/><Throw/><after/>text</r>", 0), LXMLReader::kParseFailed);
    EXPECT_EQ(reader.events, (std::vector<std::string>{"<a", "/a"}));
    EXPECT_EQ(reader.GetLastErrorText(), "mismatched tag");
    EXPECT_EQ(reader.GetLastErrorLine(), 2);
}

TEST(XMLReaderTest, ElementsNestedBeyondTheLimitAreRefusedBeforeTheirHandlerRuns)
{
    // Each opening tag is followed by a newline, so the k-th element starts on line k. For
    // example, depth 2 gives "<e>\n<e>\n</e></e>".
    auto nested = [](int depth) {
        std::string xml;
        for (int i = 0; i < depth; ++i)
            xml += "<e>\n";
        for (int i = 0; i < depth; ++i)
            xml += "</e>";
        return xml;
    };
    RecordingReader reader;
    EXPECT_EQ(reader.RunXMLParser(nested(kMaxDocumentNesting).c_str(), 0), 0);
    reader.events.clear();
    EXPECT_EQ(reader.RunXMLParser(nested(kMaxDocumentNesting + 1).c_str(), 0), LXMLReader::kParseFailed);
    EXPECT_EQ(reader.GetLastErrorText(), "elements nested more than 512 deep");
    // The first refused element opens on line kMaxDocumentNesting + 1, because each "<e>\n" before
    // it adds one line.
    EXPECT_EQ(reader.GetLastErrorLine(), kMaxDocumentNesting + 1);
    // The root is skipped; every element down to the limit was delivered, the one past it not.
    EXPECT_EQ(std::count(reader.events.begin(), reader.events.end(), "<e"), kMaxDocumentNesting - 1);
}

TEST(XMLReaderTest, Utf16WithByteOrderMarkIsDeliveredAsUtf8)
{
    std::string const utf8 = "<r><a a='\xC3\xA9'/></r>";
    // FF FE is the little-endian byte order mark. Each UTF-16 unit is then appended low byte
    // first, so é (U+00E9) becomes E9 00, and it is expected back as the UTF-8 bytes C3 A9.
    std::string bytes = "\xFF\xFE";
    for (char16_t const unit : std::u16string(u"<r><a a='\u00E9'/></r>")) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    RecordingReader reader;
    EXPECT_EQ(reader.ParseXML(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(reader.events.front(), "<a a=\xC3\xA9");
}

struct IntCase {
    char const* text;
    int value;
};

TEST(XMLReaderTest, IntegerAttributes)
{
    // 0x must be lower case and is followed by hex in either case. "0x12345" yields 4660, which is
    // 0x1234, so only four hex digits count. Decimal reading stops at the first non-digit, as in
    // "12abc" giving 12. A leading space and a sign are accepted.
    IntCase const cases[] = {{"0x00FF", 255}, {"0x12345", 4660}, {"0xZ1", 0}, {"0X10", 0},   {"12abc", 12},
                             {"", 0},         {"0x", 0},         {" -7", -7}, {"0xfF", 255}, {"abc", 0}};
    for (IntCase const& c : cases)
        EXPECT_EQ(LXMLReader::ParseInt(c.text), c.value) << c.text;
}

TEST(XMLReaderTest, AttributeReadersLeaveTheOutputAloneWhenAbsent)
{
    // The attributes are name and value pairs in one array, ended by a null.
    char const* pairs[] = {"i", "0x10", "f", "0.5", "b", "True", "t", "true", "s", "text", nullptr};
    XMLAttributes const attributes(pairs);
    int i = -1;
    float f = -1;
    bool b = false;
    StringT<> s("old");
    EXPECT_TRUE(LXMLReader::GetIntAttribute(attributes, "i", i));
    EXPECT_TRUE(LXMLReader::GetFloatAttribute(attributes, "f", f));
    EXPECT_TRUE(LXMLReader::GetBoolAttribute(attributes, "b", b));
    EXPECT_TRUE(LXMLReader::GetAttribute(attributes, "s", s));
    EXPECT_EQ(i, 16);
    EXPECT_EQ(f, 0.5f);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "text");
    EXPECT_TRUE(LXMLReader::GetBoolAttribute(attributes, "t", b));
    EXPECT_FALSE(b);  // only "True" is true

    // Each reader returns false for a missing name, and the checks that follow show the outputs
    // keep their earlier values.
    EXPECT_FALSE(LXMLReader::GetIntAttribute(attributes, "x", i));
    EXPECT_FALSE(LXMLReader::GetFloatAttribute(attributes, "x", f));
    EXPECT_FALSE(LXMLReader::GetBoolAttribute(attributes, "x", b));
    EXPECT_FALSE(LXMLReader::GetAttribute(attributes, "x", s));
    EXPECT_EQ(i, 16);
    EXPECT_EQ(f, 0.5f);
    EXPECT_FALSE(b);
    EXPECT_EQ(s, "text");
    // An attribute list built from null finds nothing.
    EXPECT_EQ(XMLAttributes(nullptr).Find("i"), nullptr);
}

// Restores the process's numeric locale.
class NumericLocaleGuard {
public:
    // The name is copied because the string setlocale returns may be overwritten by a later
    // setlocale call.
    NumericLocaleGuard() : mSaved(std::setlocale(LC_NUMERIC, nullptr)) {}
    // Restores the saved numeric locale so later tests are not affected by the comma locale.
    ~NumericLocaleGuard() { std::setlocale(LC_NUMERIC, mSaved.c_str()); }

private:
    std::string mSaved;
};

TEST(XMLReaderTest, FloatsIgnoreADecimalCommaLocale)
{
    NumericLocaleGuard const guard;
    bool commaLocale = false;
    // Locale names differ between platforms, so each candidate is tried until one is found whose
    // decimal point is a comma.
    for (char const* name : {"de_DE.UTF-8", "de_DE.utf8", "German_Germany.1252", "German", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
            commaLocale = true;
            break;
        }
    }
    if (!commaLocale)
        GTEST_SKIP() << "this machine has no locale with a decimal comma";
    // '.' is still read as the decimal point under a comma locale, and trailing text such as "pt"
    // is ignored.
    EXPECT_EQ(LXMLReader::ParseDouble("0.5"), 0.5);
    EXPECT_EQ(LXMLReader::ParseDouble("8.25pt"), 8.25);
}

TEST(XMLReaderTest, FloatsAreReadTheCWay)
{
    // Leading whitespace is skipped and trailing junk ignored. Input with no number at all yields
    // 0.
    EXPECT_EQ(LXMLReader::ParseDouble(" 1.5"), 1.5);
    EXPECT_EQ(LXMLReader::ParseDouble("-0.25x"), -0.25);
    EXPECT_EQ(LXMLReader::ParseDouble("abc"), 0.0);
    EXPECT_EQ(LXMLReader::ParseDouble(""), 0.0);
}

}  // namespace
}  // namespace TQ
