/*
 * Restores render states last-saved-first from the context's stack.
 */
#include "TQFramework/Renderer/RenderContextInfo.h"

namespace TQ {

bool LRenderContextInfo::PopRenderState(RenderState& out)
{
    if (mSavedStates.empty())
        return false;
    out = mSavedStates.back();
    mSavedStates.pop_back();
    return true;
}

}  // namespace TQ
