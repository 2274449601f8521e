#include "TQFramework/ObjectBase/TypeName.h"

namespace TQ {

std::string TypeName(std::type_info const& type)
{
    // The Itanium ABI names a type by its mangling, which already lacks the "_Z" of symbols.
    return type.name();
}

}  // namespace TQ
