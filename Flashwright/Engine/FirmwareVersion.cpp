#include "Flashwright/Engine/FirmwareVersion.h"

#include <tuple>

namespace {
using String = TQ::StringT<>;

void SkipDots(String const& text, long& position)
{
    long const length = static_cast<long>(text.GetLength());
    while (position < length && text.GetCharAt(position) == '.')
        ++position;
}

// The part from `position` up to the next dot or the end, leaving `position` there.
std::int32_t NextPart(String const& text, long& position)
{
    long const length = static_cast<long>(text.GetLength());
    long const dot = text.IndexOf('.', position);
    long const end = dot < 0 ? length : dot;
    std::int32_t const part = text.GetSubString(position, end - position).ToInt();
    position = end;
    return part;
}
}  // namespace

FirmwareVersion FirmwareVersion::FromPacked(std::uint16_t packed)
{
    return FirmwareVersion{packed >> 12, packed & 0xFFF, 0};
}

FirmwareVersion FirmwareVersion::Parse(String const& text)
{
    long position = 0;
    FirmwareVersion version;
    // Dots are skipped only between parts: a leading dot leaves the major number empty (0).
    version.major = NextPart(text, position);
    SkipDots(text, position);
    version.minor = NextPart(text, position);
    SkipDots(text, position);
    version.build = NextPart(text, position);
    return version;
}

TQ::StringT<> FirmwareVersion::ToString() const
{
    String const dot(".");
    return String::FormatNumber(long{major}, 0) + dot + String::FormatNumber(long{minor}, 0) + dot +
           String::FormatNumber(long{build}, 0);
}

bool FirmwareVersion::IsNewerThan(FirmwareVersion const& other) const
{
    return std::tie(major, minor, build) > std::tie(other.major, other.minor, other.build);
}
