// The platform's run-time name of a type, as the framework shows it in texts.
#pragma once

#include <string>
#include <typeinfo>

namespace TQ {

// Linux: the mangled name without its "_Z" ("N2TQ7LButtonE"); Windows: the readable
// form with its class key ("class TQ::LButton").
std::string TypeName(std::type_info const& type);

}  // namespace TQ
