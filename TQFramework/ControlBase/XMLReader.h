// The reader base of the skin and string-table documents: one expat parse over a document held
// in memory, with the element, end and character handlers of a derived reader called in
// document order. The document's first element (its root) is skipped, whatever its name.
//
// No exception unwinds through expat: a handler that throws stops the parser, and the parse
// then returns kParseFailed with the last error text and line left as they were. A malformed
// document also gives kParseFailed, with expat's message and line kept; so does a document whose
// elements nest deeper than kMaxDocumentNesting (the root counts), refused at the first element
// too deep, before its handler runs. Whatever the handlers built before a failure stays. Not
// thread-safe: one parse at a time per reader.
#pragma once

#include <cstddef>

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// The attributes of one start element as expat hands them over (name, value, ..., null), UTF-8.
class XMLAttributes {
public:
    explicit XMLAttributes(char const** pairs) : mPairs(pairs) {}
    // The value of the first attribute of that name, or null when the element has none.
    char const* Find(char const* name) const;

private:
    char const** mPairs;
};

class LXMLReader {
public:
    // The result of a failed parse in both builds.
    static constexpr TQResult kParseFailed = static_cast<TQResult>(0x80000008);

    // Parses a document held in memory; a length of 0 means the text is NUL-terminated and is
    // measured. Returns 0 or kParseFailed.
    TQResult RunXMLParser(char const* text, unsigned long length);
    // Parses exactly `length` bytes; no bytes at all is an empty document, which is malformed.
    TQResult ParseXML(char const* bytes, std::size_t length);

    StringT<> const& GetLastErrorText() const { return mLastErrorText; }
    long GetLastErrorLine() const { return mLastErrorLine; }

    // Attribute readers: false, leaving `out` unchanged, when the attribute is absent.
    // The text unchanged.
    static bool GetAttribute(XMLAttributes const& attributes, char const* name, StringT<>& out);
    // "0x" and up to four hexadecimal digits, else the C library's atoi ("0X" is no prefix).
    static bool GetIntAttribute(XMLAttributes const& attributes, char const* name, int& out);
    // The decimal number the C library reads in the "C" locale, whatever the process locale.
    static bool GetFloatAttribute(XMLAttributes const& attributes, char const* name, float& out);
    // True exactly for "True".
    static bool GetBoolAttribute(XMLAttributes const& attributes, char const* name, bool& out);

    // The readers' conversions of a present text.
    static int ParseInt(char const* text);
    // Decimal only, as the C library's atoi reads it.
    static int ParseDecimalInt(char const* text);
    static double ParseDouble(char const* text);
    static bool ParseBool(char const* text);

protected:
    LXMLReader() = default;
    virtual ~LXMLReader() = default;

    // The handlers of the derived reader. They may throw; the parse then stops.
    virtual void XMLStartElement(char const* name, XMLAttributes const& attributes) = 0;
    virtual void XMLEndElement(char const* name) = 0;
    // One piece of character data; an element's text may come in several pieces.
    virtual void XMLCharacters(char const* text, int length) = 0;

private:
    struct ParseState;

    static void sXStartElement(void* user, char const* name, char const** attributes);
    static void sXEndElement(void* user, char const* name);
    static void sXCharacters(void* user, char const* text, int length);

    StringT<> mLastErrorText;
    long mLastErrorLine = 0;
};

}  // namespace TQ
