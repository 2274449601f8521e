// The target a renderer draws into: one platform window or one offscreen surface, with its
// viewport, its dirty region and its drawing state. Concrete contexts come from a renderer's
// InitRenderContextInfo; the owner (platform window, or the control keeping an offscreen
// surface) holds the context for its life. User-interface thread only.
#pragma once

#include <vector>

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/NativeWindow.h"
#include "TQFramework/Renderer/RenderState.h"
#include "TQFramework/Renderer/RgnLight.h"
#include "TQFramework/Utilities/Computation/RectT.h"

namespace TQ {

class LRenderContextInfo : public virtual LRefCountedObject {
public:
    // The largest offscreen surface the context's implementation can make.
    virtual SizeT<long> GetMaxOffscreenSurfaceSize() const = 0;

    NativeWindow GetWindow() const { return mWindow; }
    bool IsOffscreen() const { return mOffscreen; }
    // The area still to be redrawn: filled by the root and platform windows, read by painting.
    CRgnLight& GetDirtyRegion() { return mDirtyRegion; }
    CRgnLight const& GetDirtyRegion() const { return mDirtyRegion; }
    RectT<long> const& GetViewportRect() const { return mViewport; }
    void SetViewportRect(RectT<long> const& viewport) { mViewport = viewport; }

    RenderState& GetRenderState() { return mRenderState; }
    RenderState const& GetRenderState() const { return mRenderState; }
    // Saves a copy of the current state.
    void PushRenderState() { mSavedStates.push_back(mRenderState); }
    // Copies the last saved state out and drops it; false (out untouched) when none is saved.
    bool PopRenderState(RenderState& out);
    unsigned long GetStateStackDepth() const { return static_cast<unsigned long>(mSavedStates.size()); }

protected:
    LRenderContextInfo(RectT<long> const& viewport, NativeWindow window, bool offscreen)
        : mWindow(window), mOffscreen(offscreen), mViewport(viewport)
    {}
    ~LRenderContextInfo() override = default;

private:
    NativeWindow mWindow;
    bool mOffscreen;
    CRgnLight mDirtyRegion;
    RectT<long> mViewport;
    RenderState mRenderState;
    std::vector<RenderState> mSavedStates;
};

}  // namespace TQ
