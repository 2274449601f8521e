/*
 * Tests the property-list reader and writer. They check which XML the reader accepts and which it
 * refuses with a reason, and where its nesting limit lies. They also check that written output
 * reads back and writes out the same again, and which text the store counts as storable. The Read
 * helper fails the test whenever a document is refused.
 */
#include <gtest/gtest.h>
#include <string>

#include "TQFramework/IniFileManager/PropertyListReader.h"
#include "TQFramework/IniFileManager/PropertyListWriter.h"

using TQ::PropertyListValue;

namespace {

PropertyListValue Read(std::string const& xml)
{
    // The helper returns whatever root holds after the call; EXPECT_TRUE only records a failure,
    // so callers check the value's kind before they use it.
    PropertyListValue root;
    std::string reason;
    EXPECT_TRUE(TQ::ReadPropertyList(xml, root, reason)) << xml << ": " << reason;
    return root;
}

TEST(PropertyListTest, ReadsNestedValuesWithAndWithoutThePlistElement)
{
    // The same body is read twice, once after the XML declaration, doctype and plist opening
    // element and once bare, which shows the wrapper is optional.
    for (std::string const& xml :
         {std::string("<?xml version=\"1.0\"?><!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"><plist version=\"1.0\">"),
          std::string()}) {
        bool const wrapped = !xml.empty();
        // The entity &amp; must come out decoded, and the spaces around -42 must be trimmed from
        // the integer. An empty <dict/> counts as an array item, which makes two items.
        PropertyListValue const root =
            Read(xml +
                 "<dict> <key>s</key><string>a &amp; b</string> <key>n</key><integer> -42 </integer>"
                 "<key>list</key><array><string>x</string><dict/></array></dict>" +
                 (wrapped ? "</plist>" : ""));
        ASSERT_TRUE(root.IsDictionary());
        auto const& dictionary = root.GetDictionary();
        EXPECT_EQ(dictionary.at("s").GetText(), "a & b");
        EXPECT_EQ(dictionary.at("n").GetInteger(), -42);
        ASSERT_TRUE(dictionary.at("list").IsArray());
        EXPECT_EQ(dictionary.at("list").GetArray().size(), 2u);
        EXPECT_TRUE(dictionary.at("list").GetArray()[1].IsDictionary());
    }
}

TEST(PropertyListTest, RefusesWhatIsNoPropertyList)
{
    struct Case {
        char const* name;
        char const* xml;
    } const cases[] = {
        {"empty", ""},
        {"not XML", "Application=Ravik"},
        {"unclosed", "<dict><key>a</key><string>b</string>"},
        {"unknown element", "<dict><key>a</key><map/></dict>"},
        {"key without value", "<dict><key>a</key></dict>"},
        {"value without key", "<dict><string>a</string></dict>"},
        {"key in array", "<array><key>a</key></array>"},
        {"two top values", "<plist><dict/><dict/></plist>"},
        {"empty plist", "<plist></plist>"},
        {"text between elements", "<dict>x<key>a</key><string>b</string></dict>"},
        {"integer that is text", "<integer>12a</integer>"},
        {"integer beyond 64 bits", "<integer>9223372036854775808</integer>"},
        {"entity declaration", "<!DOCTYPE d [<!ENTITY e \"x\">]><string>&e;</string>"},
        {"control character reference", "<string>&#1;</string>"},
    };
    // Every case must be refused with a non-empty reason; one case is one past the largest signed
    // 64-bit value, and another declares an entity.
    for (Case const& c : cases) {
        PropertyListValue root;
        std::string reason;
        EXPECT_FALSE(TQ::ReadPropertyList(c.xml, root, reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
    }
}

TEST(PropertyListTest, RefusesNestingBeyondTheLimitAndReadsItUpToTheLimit)
{
    // Builds depth opening array elements followed by as many closing ones, for example
    // "<array><array></array></array>" for a depth of 2.
    auto nested = [](int depth) {
        std::string xml;
        for (int i = 0; i < depth; ++i)
            xml += "<array>";
        for (int i = 0; i < depth; ++i)
            xml += "</array>";
        return xml;
    };
    PropertyListValue root;
    std::string reason;
    // Exactly kMaxNesting arrays read and one more is refused, so the limit counts every array,
    // the root one included.
    EXPECT_TRUE(TQ::ReadPropertyList(nested(PropertyListValue::kMaxNesting), root, reason)) << reason;
    EXPECT_FALSE(TQ::ReadPropertyList(nested(PropertyListValue::kMaxNesting + 1), root, reason));
}

TEST(PropertyListTest, WritesWhatItReadsBackTheSameKeepingOtherKinds)
{
    // The real, true, date and data kinds have no accessor of their own and are kept as element
    // name and text. The value "big" is the smallest signed 64-bit number, whose magnitude is one
    // past what the refused case holds.
    std::string const xml =
        "<dict><key>r</key><real>0.5</real><key>t</key><true/><key>d</key><date>2020-01-01T00:00:00Z</date>"
        "<key>b</key><data>AAE=</data><key>e</key><string></string><key>cr</key><string>a&#13;b &lt;c&gt;</string>"
        "<key>big</key><integer>-9223372036854775808</integer></dict>";
    std::string const written = TQ::WritePropertyList(Read(xml));
    // The first write may normalise the input; after that, writing what was read must give the
    // same bytes again.
    EXPECT_EQ(TQ::WritePropertyList(Read(written)), written);
    PropertyListValue const reread = Read(written);
    EXPECT_EQ(reread.GetDictionary().at("r").GetElement(), "real");
    EXPECT_EQ(reread.GetDictionary().at("r").GetText(), "0.5");
    EXPECT_EQ(reread.GetDictionary().at("t").GetElement(), "true");
    // The character reference &#13; must come back as a real carriage return, and < and > must
    // survive being escaped by the writer.
    EXPECT_EQ(reread.GetDictionary().at("cr").GetText(), "a\rb <c>");
    // An empty string must stay an empty string and must not turn into a missing value.
    EXPECT_EQ(reread.GetDictionary().at("e").GetText(), "");
}

TEST(PropertyListTest, StorableTextIsValidUtf8WithoutXmlControlCharacters)
{
    struct Case {
        std::string text;
        bool storable;
    } const cases[] = {
        {"", true},
        {"C:\\Firmware & <Tools>\t\r\n", true},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA7", true},
        {std::string("a\x01", 2), false},
        {"\x7F", true},
        {"\xC3", false},
        {"\xC0\xAF", false},
        {"\xED\xA0\x80", false},
        {"\xEF\xBF\xBE", false},
        {"\xF8\x88\x80\x80\x80", false},
    };
    // Empty text, tab, carriage return, newline and markup characters are storable. A lone control
    // byte is refused, and so are the truncated, overlong, surrogate and non-character sequences
    // that the store test names.
    for (Case const& c : cases)
        EXPECT_EQ(TQ::IsStorableText(c.text), c.storable) << c.text;
}

}  // namespace
