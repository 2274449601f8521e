// Conversion between UTF-16 and UTF-8, one sequence at a time, as the Unicode reference
// conversion does it. Both positions are left where the conversion stopped.
#pragma once

#include <cstdint>

namespace TQ::UTF {

enum ConversionResult : int {
    conversionOK = 0,
    sourceExhausted = 1,  // a sequence is cut by the end of the input
    targetExhausted = 2,  // the next sequence does not fit in the output
    sourceIllegal = 3,    // an illegal sequence; nothing is written for it
};

enum ConversionFlags : int {
    strictConversion = 0,
    lenientConversion = 1,
};

// Lenient mode writes an unpaired surrogate as a three-byte sequence; strict mode stops at it.
// A high surrogate that is the last unit gives sourceExhausted in both modes.
ConversionResult ConvertUTF16toUTF8(std::uint16_t const*& sourceStart, std::uint16_t const* sourceEnd,
                                    std::uint8_t*& targetStart, std::uint8_t* targetEnd, ConversionFlags flags);

// Every sequence is tested with isLegalUTF8 first, in either mode; an illegal one ends the
// conversion with sourceIllegal and the source position on its lead byte.
ConversionResult ConvertUTF8toUTF16(std::uint8_t const*& sourceStart, std::uint8_t const* sourceEnd,
                                    std::uint16_t*& targetStart, std::uint16_t* targetEnd, ConversionFlags flags);

// The legality of one UTF-8 sequence of 1 to 4 bytes (longer forms are illegal).
bool isLegalUTF8(std::uint8_t const* bytes, int length);

// How many bytes follow a lead byte in the sequence it starts (0 to 5).
int TrailingBytesForUTF8(std::uint8_t leadByte);

}  // namespace TQ::UTF
