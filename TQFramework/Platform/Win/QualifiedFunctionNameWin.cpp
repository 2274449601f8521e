#include "TQPlatform.h"

namespace TQ::Platform {

namespace {
bool EndsWithOperatorKeyword(std::string const& text, std::size_t end)
{
    static constexpr char kOperator[] = "operator";
    std::size_t const length = sizeof kOperator - 1;
    return end >= length && text.compare(end - length, length, kOperator) == 0;
}
}  // namespace

// The compiler writes "void TQ::File::Write(void const*, long)" or
// "T TQ::RCPtrArray<T, N>::RemoveItem(...) [with T = ...]"; the name is what stands between
// the return type and the parameter list. Blanks inside template arguments belong to the name.
std::string QualifiedFunctionName(char const* prettyFunction)
{
    std::string const signature(prettyFunction);
    int angleDepth = 0;
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        char const c = signature[i];
        if (c == '<') {
            ++angleDepth;
        } else if (c == '>') {
            --angleDepth;
        } else if (angleDepth == 0 && c == ' ') {
            nameStart = i + 1;
        } else if (angleDepth == 0 && c == '(') {
            if (EndsWithOperatorKeyword(signature, i)) {
                ++i;  // the "()" of operator() is part of the name
                continue;
            }
            return signature.substr(nameStart, i - nameStart);
        }
    }
    return signature;
}

}  // namespace TQ::Platform
