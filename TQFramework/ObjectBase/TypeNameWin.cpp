/*
 * Turns a type's mangled name into its readable form with a "class " prefix, using the C++ ABI
 * demangler. When demangling fails, the mangled name is returned unchanged.
 */
#include "TQFramework/ObjectBase/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace TQ {

std::string TypeName(std::type_info const& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !readable)
        return type.name();
    return std::string("class ") + readable.get();
}

}  // namespace TQ
