// The framework string: NUL-terminated text in a counted buffer that copies share until one
// of them is written (copy-on-write).
//
// StringT<C, O> stores units of C and converts from text in units of O: StringT<> is
// StringT<char, unsigned short> (UTF-8, from UTF-16) on Linux and StringT<wchar_t, char>
// (UTF-16, from UTF-8) on Windows. Lengths and positions count storage units.
//
// Lock hands out a writable buffer of a requested size; until Release the buffer is marked
// unshareable, so copies made meanwhile copy the text instead of sharing the buffer.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Utilities/Storage/LBuffer.h"
#include "TQFramework/Utilities/Storage/RawText.h"
#include "TQFramework/Utilities/Storage/StringFwd.h"
#include "TQFramework/Utilities/Storage/UTFConversion.h"

// Checks a printf-style format against its arguments. GCC names the C99 rules the narrow
// formatting follows gnu_printf (with MinGW, plain printf would check the Microsoft library's
// rules); clang knows them as printf.
#if defined(__clang__)
#define TQ_PRINTF_FORMAT(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define TQ_PRINTF_FORMAT(formatIndex, firstArgument) __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#endif

namespace TQ {

template <class C, class O>
class StringT {
    static_assert(sizeof(C) == 1 || sizeof(C) == 2, "strings store UTF-8 or UTF-16 units");
    static_assert(sizeof(O) == 1 || sizeof(O) == 2, "strings convert from UTF-8 or UTF-16 units");
    static_assert(sizeof(C) != sizeof(O), "the other unit type has the other width");

public:
    using CharType = C;
    using OtherCharType = O;

    // The largest count of units that Assign takes from a text.
    static constexpr unsigned long kMaxUnits = 0x7FFFFFFE;

    static StringT const Empty;
    static StringT const& GetEmpty();

    StringT() : mBuffer(GetEmpty().mBuffer) {}
    StringT(C const* text) : StringT() { Assign(text, kMaxUnits); }
    explicit StringT(C unit) : mBuffer(NewBuffer(unit == 0 ? 1 : 2)) { Units()[0] = unit; }
    // Shares the other's buffer, or copies the text of a locked string.
    StringT(StringT const& other) : mBuffer(other.IsLocked() ? GetEmpty().mBuffer : other.mBuffer)
    {
        if (other.IsLocked())
            Assign(other.CStr(), other.GetLength());
    }
    StringT(O const* text) : StringT() { ConvertToCharType(mBuffer, text, -1); }
    explicit StringT(O unit) : StringT()
    {
        O const units[2] = {unit, 0};
        ConvertToCharType(mBuffer, units, -1);
    }
    StringT(StringT<O, C> const& other) : StringT(other.CStr()) {}
    virtual ~StringT() = default;

    // An unlocked string shares the other's text; a locked one copies it into its own buffer.
    StringT& operator=(StringT const& other);
    StringT& operator=(C const* text)
    {
        Assign(text, kMaxUnits);
        return *this;
    }

    // Takes at most maxUnits units of the text.
    void Assign(C const* text, unsigned long maxUnits);
    void Clear();

    C const* CStr() const { return mBuffer->template GetPtr<C>(); }
    operator C const*() const { return CStr(); }
    unsigned long GetLength() const;
    bool IsEmpty() const { return CStr()[0] == 0; }
    // The unit at index; the terminator at index == length.
    C GetCharAt(unsigned long index) const { return CStr()[index]; }
    // The text as UTF-8.
    std::string Narrow() const;

    bool IsLocked() const { return !mBuffer->IsShareable(); }
    // A writable buffer of `size` units (0: length + 1) ending in a NUL; null when already locked.
    C* Lock(unsigned long size);
    // Ends a Lock: the text runs to the first NUL. Returns 1 when nothing was locked, else 0.
    TQResult Release();

    // Makes `buffer` hold the text converted from the other width. `count` units are converted,
    // or with a negative count the whole text up to its NUL. The text ends at the first NUL.
    // Returns 0, or the general failure when the conversion stopped early (the buffer then
    // holds what was converted).
    static TQResult ConvertToCharType(RCPtr<LIBuffer>& buffer, O const* text, long count);

    // Comparison: three-way, by unit value; without case sensitivity of lower-cased copies.
    static int StrCompare(StringT const& a, StringT const& b, bool caseSensitive);
    static int Compare(StringT const& a, StringT const& b, bool caseSensitive) { return a.Compare(b, caseSensitive); }
    int Compare(StringT const& other, bool caseSensitive = true) const;
    int Compare(C const* text, bool caseSensitive = true) const;
    bool IsEqual(StringT const& other) const;
    bool IsEqual(C const* text) const;
    bool operator==(StringT const& other) const { return IsEqual(other); }
    bool operator==(C const* text) const { return IsEqual(text); }
    bool operator!=(StringT const& other) const { return !IsEqual(other); }
    bool operator!=(C const* text) const { return !IsEqual(text); }
    bool operator<(StringT const& other) const { return Compare(other, true) < 0; }
    // With the text on the left, so that it compares texts, not addresses.
    friend bool operator==(C const* text, StringT const& string) { return string.IsEqual(text); }
    friend bool operator!=(C const* text, StringT const& string) { return !string.IsEqual(text); }
    // Both strings share the very same buffer.
    bool IsExact(StringT const& other) const { return mBuffer == other.mBuffer; }

    // Search: unit indices, -1 when not found. A negative `from` counts from the end.
    long IndexOf(StringT const& text) const { return IndexOf(text, 0); }
    long IndexOf(StringT const& text, long from) const;
    long IndexOf(C unit, long from = 0) const;
    long IndexOfAny(StringT const& set) const;
    long LastIndexOf(C unit) const;

    // The units [start, start + count); a negative start counts from the end.
    StringT GetSubString(long start, long count) const;
    StringT GetSubString(long start) const { return GetSubString(start, static_cast<long>(GetLength()) - start); }
    StringT Left(long count) const { return GetSubString(0, count); }

    // Editing. Insert takes at most `count` units of the text; a position past the end is an
    // invalid argument.
    TQResult Insert(unsigned long position, C const* text, unsigned long count = kMaxUnits);
    TQResult Insert(unsigned long position, StringT const& text) { return Insert(position, text.CStr()); }
    TQResult Insert(unsigned long position, O const* text, unsigned long count);
    StringT& operator+=(StringT const& text);
    StringT& operator+=(C unit) { return *this += StringT(unit); }
    StringT& operator+=(O unit) { return *this += StringT(unit); }
    StringT operator+(StringT const& text) const { return StringT(*this) += text; }
    // False, changing nothing, when the range does not lie inside the text.
    bool Remove(unsigned long start, unsigned long count);
    // Replaces every unit of `set` by `replacement`; a NUL replacement changes nothing.
    StringT& Replace(StringT const& set, C replacement);

    // Case mapping unit by unit: ASCII letters in UTF-8, the C run-time's mapping in UTF-16.
    StringT ToUpper() const;
    StringT ToLower() const;
    static C ToUpper(C unit);
    static C ToLower(C unit);

    // Trimming. TrimStart keeps a text made only of trimmed units; TrimEnd empties it.
    StringT TrimStart(StringT const& set) const;
    StringT TrimEnd(StringT const& set) const;
    StringT TrimStart() const { return TrimStart(DefaultTrimSet()); }
    StringT TrimEnd() const { return TrimEnd(DefaultTrimSet()); }
    StringT Trim() const { return TrimStart().TrimEnd(); }

    // Splits at every unit of `separators` (the limit is not used). A text without separators
    // gives one element; a separator at the very end adds no empty element. Returns the count.
    template <class Array>
    long Split(Array& parts, StringT const& separators, int partLimit = 0) const;
    StringArrayT Split(StringT const& separators, int partLimit = 0) const;

    // Numbers, read the way the C library reads them in the "C" locale: leading blanks, a sign
    // and the leading digits (0 when there are none).
    int ToInt() const;
    double ToDouble() const;
    // The text is the printf-style formatting of the arguments, cut at kMaxFormattedUnits.
    StringT& Format(char const* format, ...) TQ_PRINTF_FORMAT(2, 3);
    // Wide formats follow the Windows convention: %s takes wide text.
    template <class F = C, std::enable_if_t<std::is_same_v<F, wchar_t>, int> = 0>
    StringT& Format(F const* format, ...);
    // The decimal text of n with `decimals` digits after a point (none when decimals < 1).
    static StringT FormatNumber(long n, int decimals);
    static StringT FormatNumber(int n, int decimals) { return FormatNumber(static_cast<long>(n), decimals); }
    // Fixed point with `decimals` digits, six when decimals is negative.
    static StringT FormatNumber(double value, int decimals);

    // Decodes the UTF-8 sequence at `index` without checking it and moves `index` past it;
    // 0 at the end of the text.
    unsigned long GetUCS4Char(unsigned long& index) const;
    // Length byte and at most 255 bytes of text; true when the text was cut.
    bool CopyToPascalString(unsigned char (&out)[256]) const;

    // The C library's functions on raw texts of this width.
    static unsigned long StrLen(C const* text, unsigned long maxUnits) { return RawText::Length(text, maxUnits); }
    static C* StrCopy(C* destination, unsigned long size, C const* source, unsigned long count);
    static C const* StrStr(C const* text, C const* pattern) { return RawText::Find(text, pattern); }
    static C const* StrPBrk(C const* text, C const* set) { return RawText::FindAny(text, set); }
    static C const* StrRChr(C const* text, C unit) { return RawText::FindLastUnit(text, unit); }
    static unsigned long StrCSpn(C const* text, C const* set) { return RawText::SpanNotIn(text, set); }
    // The position after the leading units of `set`; null when there is nothing else.
    static C const* StrSPNP(C const* text, C const* set);

    static constexpr unsigned long kMaxFormattedUnits = 16383;

private:
    using Buffer = LStringBuffer;
    struct EmptyTag {};

    explicit StringT(EmptyTag) : mBuffer(NewBuffer(1)) {}

    static RCPtr<LIBuffer> NewBuffer(unsigned long units) { return Buffer::Create(units * sizeof(C), 0, true); }
    static unsigned long UnitsOf(LIBuffer const& buffer) { return buffer.GetSizeBytes() / sizeof(C); }
    template <class U>
    static unsigned long BoundedLength(U const* text, unsigned long maxUnits)
    {
        return RawText::Length(text, maxUnits);
    }
    static StringT DefaultTrimSet();
    static StringT FromAscii(std::string const& text);
    static C MapCase(C unit, bool upper);
    StringT MapCase(bool upper) const;
    // Replaces the text with `length` units; a locked string keeps (and grows) its own buffer.
    void SetText(C const* units, unsigned long length);

    C* Units() { return mBuffer->template GetPtr<C>(); }
    void ShareEmpty();

    RCPtr<LIBuffer> mBuffer;
};

template <class C, class O>
StringT<C, O>& StringT<C, O>::operator=(StringT const& other)
{
    if (IsLocked() || other.IsLocked())
        Assign(other.CStr(), other.GetLength());  // a locked buffer is never shared
    else
        mBuffer = other.mBuffer;
    return *this;
}

template <class C, class O>
void StringT<C, O>::Assign(C const* text, unsigned long maxUnits)
{
    if (!text || text[0] == 0 || maxUnits == 0) {
        Clear();
        return;
    }
    unsigned long length = BoundedLength(text, maxUnits);
    if (IsLocked()) {
        length = std::min(length, UnitsOf(*mBuffer) - 1);
        std::memmove(Units(), text, length * sizeof(C));  // the text may lie in this buffer
        Units()[length] = 0;
        return;
    }
    RCPtr<LIBuffer> buffer = NewBuffer(length + 1);
    std::memcpy(buffer->GetRawPtr(), text, length * sizeof(C));
    mBuffer = buffer;
}

template <class C, class O>
void StringT<C, O>::Clear()
{
    if (IsLocked())
        Units()[0] = 0;
    else
        ShareEmpty();
}

template <class C, class O>
void StringT<C, O>::ShareEmpty()
{
    mBuffer = GetEmpty().mBuffer;
}

template <class C, class O>
unsigned long StringT<C, O>::GetLength() const
{
    if (IsLocked())
        return BoundedLength(CStr(), UnitsOf(*mBuffer));
    return UnitsOf(*mBuffer) - 1;
}

template <class C, class O>
std::string StringT<C, O>::Narrow() const
{
    if constexpr (sizeof(C) == 1) {
        return std::string(reinterpret_cast<char const*>(CStr()), GetLength());
    } else {
        StringT<O, C> const narrow(CStr());
        return std::string(reinterpret_cast<char const*>(narrow.CStr()), narrow.GetLength());
    }
}

template <class C, class O>
C* StringT<C, O>::Lock(unsigned long size)
{
    if (IsLocked())
        return nullptr;
    if (size == 0)
        size = GetLength() + 1;
    if (mBuffer->IsShared()) {
        RCPtr<LIBuffer> copy = mBuffer->CreateCopy(size * sizeof(C), 0);
        if (!copy || copy->GetSizeBytes() != size * sizeof(C))
            TQ_THROW_NO_MESSAGE(RuntimeError);
        mBuffer = copy;
    }
    if (Result::Failed(mBuffer->template Resize<C>(size)))
        TQ_THROW_NO_MESSAGE(RuntimeError);
    mBuffer->SetUnshareable(true);
    Units()[size - 1] = 0;
    return Units();
}

template <class C, class O>
TQResult StringT<C, O>::Release()
{
    if (!IsLocked())
        return 1;
    unsigned long const length = BoundedLength(CStr(), UnitsOf(*mBuffer));
    mBuffer->SetUnshareable(false);
    if (length == 0) {
        ShareEmpty();
        return 0;
    }
    // A text that filled the whole buffer without a NUL grows by one unit for it.
    mBuffer->template Resize<C>(length + 1);
    Units()[length] = 0;
    return 0;
}

template <class C, class O>
TQResult StringT<C, O>::ConvertToCharType(RCPtr<LIBuffer>& buffer, O const* text, long count)
{
    if (!text || count == 0 || (count < 0 && text[0] == 0)) {
        buffer = GetEmpty().mBuffer;
        return 0;
    }
    unsigned long const units = count < 0 ? BoundedLength(text, kMaxUnits) + 1 : static_cast<unsigned long>(count);
    // The worst case is four UTF-8 bytes per UTF-16 unit, or one UTF-16 unit per UTF-8 byte.
    unsigned long const capacity = sizeof(C) == 1 ? 4 * units : units;
    RCPtr<LIBuffer> converted = NewBuffer(capacity + 1);
    UTF::ConversionResult result;
    C* target = converted->template GetPtr<C>();
    if constexpr (sizeof(C) == 1) {
        auto const* source = reinterpret_cast<std::uint16_t const*>(text);
        auto* out = reinterpret_cast<std::uint8_t*>(target);
        result = UTF::ConvertUTF16toUTF8(source, source + units, out, out + capacity, UTF::lenientConversion);
    } else {
        auto const* source = reinterpret_cast<std::uint8_t const*>(text);
        auto* out = reinterpret_cast<std::uint16_t*>(target);
        result = UTF::ConvertUTF8toUTF16(source, source + units, out, out + capacity, UTF::lenientConversion);
    }
    // The buffer was zero-filled, so the converted text is terminated; it ends at its first NUL.
    unsigned long const length = BoundedLength(target, capacity);
    converted->template Resize<C>(length + 1);
    buffer = length == 0 ? GetEmpty().mBuffer : converted;
    return result == UTF::conversionOK ? Result::OK : Result::Fail;
}

template <class C, class O>
StringT<C, O> const StringT<C, O>::Empty;

// A copy of the string: the text function of the string wrapper.
inline StringT<> StringToString(StringT<> const& string)
{
    return string;
}

template <class C, class O>
StringT<C, O> const& StringT<C, O>::GetEmpty()
{
    // Built on first use: strings made while other statics are initialised may need it.
    static StringT const sEmpty(EmptyTag{});
    return sEmpty;
}

// An object's own description of itself.
template <class T>
StringT<> ToString(T const& object)
{
    return object.ToString();
}

// Defined here because the pointer's header may only declare the string.
template <class T>
StringT<> ConstRCPtr<T>::ToString() const
{
    if (!mPointer)
        return StringT<>::Empty;
    return static_cast<LRefCountedObject const*>(mPointer)->ToString();
}

}  // namespace TQ

#include "TQFramework/Utilities/Storage/StringTOperations.h"
#include "TQFramework/Utilities/Storage/StringArrayT.h"
