/*
 * Scans the format for percent signs from left to right, copying the text between them and
 * substituting the value at most once.
 */
#include "Flashwright/UI/LabelFormat.h"

namespace TQ {

StringT<> FormatLabel(StringT<> const& format, StringT<> const& value)
{
    StringT<> text;
    bool valueUsed = false;
    long const length = static_cast<long>(format.GetLength());
    long from = 0;
    // A lone '%' at the very end stops the loop and is copied by the final substring. Example:
    // "%s: 50%%" with "A" gives "A: 50%".
    for (long at = format.IndexOf('%', 0); at >= 0 && at + 1 < length; at = format.IndexOf('%', from)) {
        auto const next = format.GetCharAt(static_cast<unsigned long>(at + 1));
        if (next == '%') {
            text += format.GetSubString(from, at + 1 - from);
            from = at + 2;
        } else if (next == 's' && !valueUsed) {
            text += format.GetSubString(from, at - from);
            text += value;
            valueUsed = true;
            from = at + 2;
        } else {
            text += format.GetSubString(from, at + 1 - from);
            // An unknown conversion keeps its '%' and scanning resumes at the next character, so
            // "%d" stays literal.
            from = at + 1;
        }
    }
    return text + format.GetSubString(from);
}

}  // namespace TQ
