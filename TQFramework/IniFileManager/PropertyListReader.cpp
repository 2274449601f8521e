/*
 * Feeds the text to expat, whose callbacks drive a PropertyListParse. Start checks that an element
 * may stand where it opens and pushes a frame for it. Text gathers character data into the top
 * frame. End pops the frame, turns it into a value, and hangs it into the frame below or makes it
 * the root. A <key> frame leaves its text as the pending key of the dictionary below, and the next
 * value takes that key. The first failure is kept with its line and stops the parser;
 * ReadPropertyList reports it ahead of expat's own error, and otherwise hands out the root.
 */
#include "TQFramework/IniFileManager/PropertyListReader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <exception>
#include <expat.h>
#include <memory>
#include <vector>

namespace TQ {
namespace {

// The nine element names that open a value; <plist> and <key> are handled apart in Start.
bool IsValueElement(std::string const& name)
{
    static char const* const kElements[] = {"dict", "array", "string", "integer", "real",
                                            "true", "false", "date",   "data"};
    for (char const* element : kElements)
        if (name == element)
            return true;
    return false;
}

// True for text made only of space, tab, CR and LF, and also for empty text.
bool IsWhitespace(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The parse in progress: one frame per open element.
class PropertyListParse {
public:
    explicit PropertyListParse(XML_Parser parser) : mParser(parser) {}

    void Start(char const* name);
    void End();
    void Text(char const* text, int length);
    void Fail(std::string const& reason);

    bool HasFailed() const { return !mReason.empty(); }
    std::string const& Reason() const { return mReason; }
    bool TakeRoot(PropertyListValue& root, std::string& reason);

private:
    enum class Role { Plist, Key, Value };
    struct Frame {
        Role role;
        std::string element;
        PropertyListValue value;
        std::string text;
        // The text of the last closed <key>, waiting for its value; hasKey tells whether one
        // waits, so an empty <key/> still counts as a key.
        std::string pendingKey;
        bool hasKey = false;
        // Used only by a <plist> frame, which may take one value.
        bool hasChild = false;
    };

    bool MayHoldValue() const;
    void Attach(PropertyListValue value);
    bool Finish(Frame& frame, PropertyListValue& value);

    XML_Parser mParser;
    std::vector<Frame> mStack;
    PropertyListValue mRoot;
    bool mHasRoot = false;
    std::string mReason;
};

void PropertyListParse::Fail(std::string const& reason)
{
    // Only the first reason is kept; a later Fail changes nothing.
    if (HasFailed())
        return;
    // Stopping without resume makes XML_Parse return an error status, which ReadPropertyList sets
    // aside in favour of this reason.
    mReason = "line " + std::to_string(XML_GetCurrentLineNumber(mParser)) + ": " + reason;
    XML_StopParser(mParser, XML_FALSE);
}

bool PropertyListParse::MayHoldValue() const
{
    // At the top only one value may stand, with or without a <plist> around it.
    if (mStack.empty())
        return !mHasRoot;
    Frame const& parent = mStack.back();
    if (parent.role == Role::Plist)
        return !parent.hasChild;
    if (parent.role != Role::Value)
        return false;
    // A scalar frame's value is a default dictionary too, so the element name, not the kind, tells
    // a real <dict> apart; a dictionary takes a value only right after a key.
    return parent.value.IsArray() || (parent.value.IsDictionary() && parent.element == "dict" && parent.hasKey);
}

void PropertyListParse::Start(char const* name)
{
    std::string const element(name);
    // Every open frame counts, <plist> and <key> included, so at most kMaxNesting frames are ever
    // open.
    if (mStack.size() >= static_cast<std::size_t>(PropertyListValue::kMaxNesting))
        return Fail("nested too deeply");
    if (element == "plist") {
        if (!mStack.empty() || mHasRoot)
            return Fail("<plist> inside a value");
        mStack.push_back(Frame{Role::Plist, element, {}, {}, {}});
        return;
    }
    if (element == "key") {
        bool const inDictionary = !mStack.empty() && mStack.back().role == Role::Value &&
                                  mStack.back().element == "dict" && !mStack.back().hasKey;
        if (!inDictionary)
            return Fail("<key> outside a dictionary or after another key");
        mStack.push_back(Frame{Role::Key, element, {}, {}, {}});
        return;
    }
    if (!IsValueElement(element))
        return Fail("unknown element <" + element + ">");
    if (!MayHoldValue())
        return Fail("<" + element + "> where no value may stand");
    // The default empty dictionary serves <dict> and every scalar element until Finish replaces
    // it.
    PropertyListValue value;
    if (element == "array")
        value = PropertyListValue::MakeArray();
    mStack.push_back(Frame{Role::Value, element, std::move(value), {}, {}});
}

void PropertyListParse::Text(char const* text, int length)
{
    if (mStack.empty())
        return;
    Frame& frame = mStack.back();
    // Expat may hand one run of text over in several pieces, so it is appended; dictionaries,
    // arrays and <plist> may hold only whitespace between their elements.
    bool const holdsText =
        frame.role == Role::Key || (frame.role == Role::Value && frame.element != "dict" && frame.element != "array");
    if (holdsText)
        frame.text.append(text, static_cast<std::size_t>(length));
    else if (!IsWhitespace(std::string_view(text, static_cast<std::size_t>(length))))
        Fail("text between elements");
}

bool PropertyListParse::Finish(Frame& frame, PropertyListValue& value)
{
    if (frame.element == "dict") {
        if (frame.hasKey) {
            Fail("key \"" + frame.pendingKey + "\" without a value");
            return false;
        }
        value = std::move(frame.value);
    } else if (frame.element == "array") {
        value = std::move(frame.value);
    } else if (frame.element == "string") {
        value = PropertyListValue::MakeString(std::move(frame.text));
    } else if (frame.element == "integer") {
        std::string_view digits(frame.text);
        // An all-whitespace text has no non-blank character, so find_first_not_of gives npos,
        // which min clamps to the size, leaving an empty view.
        digits.remove_prefix(std::min(digits.find_first_not_of(" \t\r\n"), digits.size()));
        // On an empty view find_last_not_of gives npos, and npos + 1 wraps to 0, so it stays
        // empty; for " 42\n" the view becomes "42".
        digits = digits.substr(0, digits.find_last_not_of(" \t\r\n") + 1);
        std::int64_t number = 0;
        auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Base 10 with an optional '-' but no '+': "0x10" stops after "0" and fails the end check,
        // and 99999999999999999999 fails with result_out_of_range.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            Fail("\"" + frame.text + "\" is no integer");
            return false;
        }
        value = PropertyListValue::MakeInteger(number);
    } else {
        // real, true, false, date and data keep their element name and raw text, so they are
        // written back as read.
        value = PropertyListValue::MakeOther(frame.element, std::move(frame.text));
    }
    return true;
}

void PropertyListParse::Attach(PropertyListValue value)
{
    // Only a top value without a <plist> around it arrives here with an empty stack.
    if (mStack.empty()) {
        mRoot = std::move(value);
        mHasRoot = true;
        return;
    }
    Frame& parent = mStack.back();
    if (parent.role == Role::Plist) {
        parent.value = std::move(value);
        parent.hasChild = true;
    } else if (parent.value.IsArray()) {
        parent.value.GetArray().push_back(std::move(value));
    } else {
        // MayHoldValue let this value in only after a key, so pendingKey is set; a repeated key
        // keeps the later value.
        parent.value.GetDictionary().insert_or_assign(std::move(parent.pendingKey), std::move(value));
        parent.pendingKey.clear();
        parent.hasKey = false;
    }
}

void PropertyListParse::End()
{
    if (HasFailed() || mStack.empty())
        return;
    Frame frame = std::move(mStack.back());
    mStack.pop_back();
    // A key frame always sits on a dictionary frame, as Start checks, so back() exists.
    if (frame.role == Role::Key) {
        mStack.back().pendingKey = std::move(frame.text);
        mStack.back().hasKey = true;
        return;
    }
    if (frame.role == Role::Plist) {
        if (!frame.hasChild)
            return Fail("<plist> without a value");
        mRoot = std::move(frame.value);
        mHasRoot = true;
        return;
    }
    PropertyListValue value;
    // On a failed Finish nothing is attached; Fail has already stopped the parser.
    if (Finish(frame, value))
        Attach(std::move(value));
}

bool PropertyListParse::TakeRoot(PropertyListValue& root, std::string& reason)
{
    if (!mHasRoot) {
        reason = "no value";
        return false;
    }
    root = std::move(mRoot);
    return true;
}

// The expat callbacks: no exception may unwind through the parser.
template <class Step>
void Guarded(void* userData, Step step)
{
    // userData is the PropertyListParse that ReadPropertyList registered.
    auto* parse = static_cast<PropertyListParse*>(userData);
    try {
        step(*parse);
    } catch (std::exception const& e) {
        // Exceptions such as std::bad_alloc, thrown while strings or containers grow, become a
        // failure that stops the parser.
        parse->Fail(e.what());
    }
}

void XMLCALL OnStart(void* userData, XML_Char const* name, XML_Char const**)
{
    Guarded(userData, [name](PropertyListParse& parse) { parse.Start(name); });
}

void XMLCALL OnEnd(void* userData, XML_Char const*)
{
    Guarded(userData, [](PropertyListParse& parse) { parse.End(); });
}

void XMLCALL OnText(void* userData, XML_Char const* text, int length)
{
    Guarded(userData, [text, length](PropertyListParse& parse) { parse.Text(text, length); });
}

// Property lists declare no entities; refusing them keeps expansion tricks out.
void XMLCALL OnEntityDeclaration(void* userData, XML_Char const* name, int, XML_Char const*, int, XML_Char const*,
                                 XML_Char const*, XML_Char const*, XML_Char const*)
{
    Guarded(userData, [name](PropertyListParse& parse) { parse.Fail(std::string("entity declaration ") + name); });
}

struct ParserDeleter {
    // Lets the unique_ptr free the parser on every return path.
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

}  // namespace

bool ReadPropertyList(std::string_view xml, PropertyListValue& root, std::string& reason)
{
    // XML_Parse takes the length as an int.
    if (xml.size() > static_cast<std::size_t>(INT_MAX)) {
        reason = "too large";
        return false;
    }
    // A null encoding leaves the encoding to the document's own declaration.
    std::unique_ptr<XML_ParserStruct, ParserDeleter> const parser(XML_ParserCreate(nullptr));
    if (!parser) {
        reason = "out of memory";
        return false;
    }
    PropertyListParse parse(parser.get());
    XML_SetUserData(parser.get(), &parse);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetEntityDeclHandler(parser.get(), OnEntityDeclaration);
    // The whole text goes in one call, marked as the final piece.
    XML_Status const status = XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE);
    // Checked before the status: after a Fail, expat reports only that it was stopped, not why.
    if (parse.HasFailed()) {
        reason = parse.Reason();
        return false;
    }
    if (status != XML_STATUS_OK) {
        reason = "line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                 XML_ErrorString(XML_GetErrorCode(parser.get()));
        return false;
    }
    return parse.TakeRoot(root, reason);
}

}  // namespace TQ
