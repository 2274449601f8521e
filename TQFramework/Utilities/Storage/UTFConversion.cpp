/*
 * Converts between UTF-16 and UTF-8 one code point at a time. In UTF-16 input, surrogate pairs are
 * joined, then each code point is encoded with UTF8LengthOf and WriteUTF8. UTF-8 input is sized
 * with TrailingBytesForUTF8, checked with isLegalUTF8, decoded, and split into surrogates when
 * needed. Each converter works on local copies of both positions and stores them back on every
 * exit, so a stop leaves both on the first unconverted sequence.
 */
#include "TQFramework/Utilities/Storage/UTFConversion.h"

#include "TQFramework/Utilities/Storage/UTF16Surrogates.h"

namespace TQ::UTF {

namespace {
constexpr std::uint32_t kReplacementCharacter = 0xFFFD;
constexpr std::uint32_t kMaxLegalUTF32 = 0x10FFFF;

int UTF8LengthOf(std::uint32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint < kFirstSupplementary)
        return 3;
    return 4;
}

// Fills the bytes from last to first, six bits each, then adds the lead marker for the length;
// U+20AC with length 3 gives AC, then 82, then 0x2 | 0xE0 = E2.
void WriteUTF8(std::uint32_t codePoint, int length, std::uint8_t* target)
{
    static constexpr std::uint8_t kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
    for (int i = length - 1; i > 0; --i) {
        target[i] = static_cast<std::uint8_t>((codePoint & 0x3F) | 0x80);
        codePoint >>= 6;
    }
    target[0] = static_cast<std::uint8_t>(codePoint | kFirstByteMark[length]);
}
}  // namespace

// Continuation bytes get 0, and 0xF8 and above get 4 or 5, so isLegalUTF8 later refuses both, by
// lead byte or by length.
int TrailingBytesForUTF8(std::uint8_t leadByte)
{
    if (leadByte < 0xC0)
        return 0;
    if (leadByte < 0xE0)
        return 1;
    if (leadByte < 0xF0)
        return 2;
    if (leadByte < 0xF8)
        return 3;
    if (leadByte < 0xFC)
        return 4;
    return 5;
}

bool isLegalUTF8(std::uint8_t const* bytes, int length)
{
    if (length < 1 || length > 4)
        return false;
    // Every continuation byte lies in 0x80..0xBF; the second byte also obeys the lead byte's limits.
    for (int i = length - 1; i >= 1; --i) {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return false;
    }
    std::uint8_t const lead = bytes[0];
    if (length > 1) {
        std::uint8_t const second = bytes[1];
        switch (lead) {
        case 0xE0: if (second < 0xA0) return false; break;  // overlong three-byte form
        case 0xED: if (second > 0x9F) return false; break;  // encoded surrogates
        case 0xF0: if (second < 0x90) return false; break;  // overlong four-byte form
        case 0xF4: if (second > 0x8F) return false; break;  // above U+10FFFF
        default: break;
        }
    }
    // A continuation byte cannot lead, and C0 or C1 would encode a value below 0x80 in two bytes.
    if (lead >= 0x80 && lead < 0xC2)
        return false;
    return lead <= 0xF4;
}

ConversionResult ConvertUTF16toUTF8(std::uint16_t const*& sourceStart, std::uint16_t const* sourceEnd,
                                    std::uint8_t*& targetStart, std::uint8_t* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    std::uint16_t const* source = sourceStart;
    std::uint8_t* target = targetStart;
    while (source < sourceEnd) {
        // Every stop rewinds to here, so the output never holds part of a sequence and the caller
        // can resume on it.
        std::uint16_t const* const sequenceStart = source;
        std::uint32_t codePoint = *source++;
        if (IsHighSurrogate(codePoint)) {
            if (source >= sourceEnd) {
                source = sequenceStart;
                result = sourceExhausted;
                break;
            }
            // In lenient mode a high surrogate without a low one goes on as its own three-byte
            // sequence; the unit after it is read on the next pass.
            if (IsLowSurrogate(*source)) {
                codePoint = CharacterOfPair(codePoint, *source);
                ++source;
            } else if (flags == strictConversion) {
                source = sequenceStart;
                result = sourceIllegal;
                break;
            }
        } else if (flags == strictConversion && IsLowSurrogate(codePoint)) {
            source = sequenceStart;
            result = sourceIllegal;
            break;
        }
        if (codePoint > kMaxLegalUTF32)
            codePoint = kReplacementCharacter;
        int const length = UTF8LengthOf(codePoint);
        if (targetEnd - target < length) {
            source = sequenceStart;
            result = targetExhausted;
            break;
        }
        WriteUTF8(codePoint, length, target);
        target += length;
    }
    sourceStart = source;
    targetStart = target;
    return result;
}

ConversionResult ConvertUTF8toUTF16(std::uint8_t const*& sourceStart, std::uint8_t const* sourceEnd,
                                    std::uint16_t*& targetStart, std::uint16_t* targetEnd, ConversionFlags)
{
    ConversionResult result = conversionOK;
    std::uint8_t const* source = sourceStart;
    std::uint16_t* target = targetStart;
    while (source < sourceEnd) {
        int const trailing = TrailingBytesForUTF8(*source);
        // With lead E2 and two bytes left, 2 <= 2 gives sourceExhausted, even when those bytes
        // would be illegal.
        if (sourceEnd - source <= trailing) {
            result = sourceExhausted;
            break;
        }
        if (!isLegalUTF8(source, trailing + 1)) {
            result = sourceIllegal;
            break;
        }
        // The lead keeps 0x3F >> trailing bits; for E2 82 AC, 0xE2 & 0x0F = 0x2, (0x2 << 6) | 0x02
        // = 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
        std::uint32_t codePoint = trailing == 0 ? *source : (*source & (0x3Fu >> trailing));
        for (int i = 1; i <= trailing; ++i)
            codePoint = (codePoint << 6) | (source[i] & 0x3F);
        // isLegalUTF8 has refused surrogates and values above U+10FFFF.
        int const units = codePoint >= kFirstSupplementary ? 2 : 1;
        if (targetEnd - target < units) {
            result = targetExhausted;
            break;
        }
        if (units == 1) {
            *target++ = static_cast<std::uint16_t>(codePoint);
        } else {
            *target++ = HighSurrogateOf(codePoint);
            *target++ = LowSurrogateOf(codePoint);
        }
        // Advanced only after writing, so each break leaves the source on the lead byte of the
        // sequence that stopped it.
        source += trailing + 1;
    }
    sourceStart = source;
    targetStart = target;
    return result;
}

}  // namespace TQ::UTF
