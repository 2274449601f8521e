/*
 * Creates reference-counted stencils; Clone copies only the size, the one value a stencil carries.
 */
#include "TQFramework/Renderer/Stencil.h"

namespace TQ {

RCPtr<LStencil> LStencil::Create(SizeT<long> const& size)
{
    return RCPtr<LStencil>(new LStencil(size));
}

RCPtr<LStencil> LStencil::Clone() const
{
    return Create(mSize);
}

}  // namespace TQ
