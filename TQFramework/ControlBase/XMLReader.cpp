/*
 * Runs one expat parse over an in-memory document and forwards its start, end and character
 * callbacks to the derived reader's handlers through a per-parse ParseState. The state counts
 * element depth against kMaxDocumentNesting, swallows the root's start callback and turns a
 * handler exception into a stopped parser. ParseXML then maps handler failure, excess depth or an
 * expat error to kParseFailed, recording a message and line for the last two. The static helpers
 * look up one attribute and convert its text.
 */
#include "TQFramework/ControlBase/XMLReader.h"

#include <cstring>
#include <expat.h>
#include <limits>
#include <string>

#include "TQFramework/Defs/Types/DocumentNesting.h"
#include "TQFramework/Utilities/Computation/HexDigits.h"

namespace TQ {

char const* XMLAttributes::Find(char const* name) const
{
    if (!mPairs)
        return nullptr;
    // Walks the array two entries at a time until a null name; for {"a","1","b","2",null},
    // Find("b") checks "a", then "b", and returns "2".
    for (char const** pair = mPairs; pair[0]; pair += 2) {
        if (std::strcmp(pair[0], name) == 0)
            return pair[1];
    }
    return nullptr;
}

// What the expat callbacks reach through their user pointer during one parse.
struct LXMLReader::ParseState {
    LXMLReader* reader;
    XML_Parser parser;
    // Only the root's start is skipped; its end callback still reaches XMLEndElement.
    bool skipFirstElement = true;
    bool handlerFailed = false;
    int depth = 0;
    bool tooDeep = false;

    // Counts the element in; at one level too deep the parser stops and false is returned.
    bool Enter()
    {
        // The root counts as depth 1; if the limit were 3, the fourth nested level would stop the
        // parse before its handler ran.
        if (++depth <= kMaxDocumentNesting)
            return true;
        tooDeep = true;
        // A non-resumable stop makes XML_Parse return an error status, which ParseXML reports as
        // the depth failure.
        XML_StopParser(parser, XML_FALSE);
        return false;
    }

    // Runs a handler; a throw stops the parser, and expat's remaining callbacks are ignored.
    template <class Handler>
    void Run(Handler handler)
    {
        // Callbacks that expat still delivers after a failed handler are dropped, so no further
        // handler runs.
        if (handlerFailed)
            return;
        // Catching everything keeps any exception from unwinding through expat's C frames.
        try {
            handler();
        } catch (...) {
            handlerFailed = true;
            XML_StopParser(parser, XML_FALSE);
        }
    }
};

void LXMLReader::sXStartElement(void* user, char const* name, char const** attributes)
{
    auto* state = static_cast<ParseState*>(user);
    // A too-deep element returns before the root skip and before any handler.
    if (!state->Enter())
        return;
    if (state->skipFirstElement) {
        state->skipFirstElement = false;
        return;
    }
    state->Run([&] { state->reader->XMLStartElement(name, XMLAttributes(attributes)); });
}

void LXMLReader::sXEndElement(void* user, char const* name)
{
    auto* state = static_cast<ParseState*>(user);
    --state->depth;
    state->Run([&] { state->reader->XMLEndElement(name); });
}

void LXMLReader::sXCharacters(void* user, char const* text, int length)
{
    auto* state = static_cast<ParseState*>(user);
    state->Run([&] { state->reader->XMLCharacters(text, length); });
}

TQResult LXMLReader::RunXMLParser(char const* text, unsigned long length)
{
    // A null text with length 0 parses as an empty document, which expat rejects as malformed.
    if (length == 0)
        length = text ? static_cast<unsigned long>(std::strlen(text)) : 0;
    return ParseXML(text, length);
}

TQResult LXMLReader::ParseXML(char const* bytes, std::size_t length)
{
    // expat takes an int length; a document beyond that is not one of ours.
    if (length > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return kParseFailed;
    XML_Parser const parser = XML_ParserCreate(nullptr);
    if (!parser)
        return kParseFailed;
    // The state lives on this stack frame, so the user pointer is valid only during XML_Parse.
    ParseState state{this, parser};
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, sXStartElement, sXEndElement);
    XML_SetCharacterDataHandler(parser, sXCharacters);
    // A non-null empty buffer stands in for zero bytes; XML_TRUE marks the whole document as given
    // in this one call.
    XML_Status const status = XML_Parse(parser, length ? bytes : "", static_cast<int>(length), XML_TRUE);
    TQResult result = 0;
    // Handler failure is tested first and leaves the last error text and line untouched; depth is
    // tested before status because the depth stop also makes the status an error.
    if (state.handlerFailed) {
        result = kParseFailed;
    } else if (state.tooDeep) {
        // Built once on first use and reused by later depth failures.
        static std::string const tooDeep = "elements nested more than " + std::to_string(kMaxDocumentNesting) + " deep";
        mLastErrorText = StringT<>(tooDeep.c_str());
        mLastErrorLine = static_cast<long>(XML_GetCurrentLineNumber(parser));
        result = kParseFailed;
    } else if (status != XML_STATUS_OK) {
        mLastErrorText = StringT<>(XML_ErrorString(XML_GetErrorCode(parser)));
        mLastErrorLine = static_cast<long>(XML_GetCurrentLineNumber(parser));
        result = kParseFailed;
    }
    // Reached on every path after the parser is created, so it is freed exactly once.
    XML_ParserFree(parser);
    return result;
}

namespace {
// Stores the converted text of a present attribute; false, storing nothing, for an absent one.
template <class T, class Convert>
bool ReadAttribute(XMLAttributes const& attributes, char const* name, T& out, Convert convert)
{
    char const* const value = attributes.Find(name);
    if (!value)
        return false;
    // The output is written only when the attribute exists, so a caller's default survives an
    // absent one.
    out = convert(value);
    return true;
}
}  // namespace

bool LXMLReader::GetAttribute(XMLAttributes const& attributes, char const* name, StringT<>& out)
{
    return ReadAttribute(attributes, name, out, [](char const* value) { return StringT<>(value); });
}

bool LXMLReader::GetIntAttribute(XMLAttributes const& attributes, char const* name, int& out)
{
    return ReadAttribute(attributes, name, out, ParseInt);
}

bool LXMLReader::GetFloatAttribute(XMLAttributes const& attributes, char const* name, float& out)
{
    return ReadAttribute(attributes, name, out,
                         [](char const* value) { return static_cast<float>(ParseDouble(value)); });
}

bool LXMLReader::GetBoolAttribute(XMLAttributes const& attributes, char const* name, bool& out)
{
    return ReadAttribute(attributes, name, out, ParseBool);
}

int LXMLReader::ParseInt(char const* text)
{
    // The second character is read only after the first is '0', so an empty text never reads past
    // its terminator; an upper-case "0X" falls through to decimal parsing.
    if (text[0] == '0' && text[1] == 'x')
        return static_cast<int>(ReadHexDigits(text + 2, 4));
    return ParseDecimalInt(text);
}

int LXMLReader::ParseDecimalInt(char const* text)
{
    return Detail::ParseInt(text);
}

double LXMLReader::ParseDouble(char const* text)
{
    return Detail::ParseDouble(text);
}

bool LXMLReader::ParseBool(char const* text)
{
    // Case-sensitive: "true" and "TRUE" both give false.
    return std::strcmp(text, "True") == 0;
}

}  // namespace TQ
