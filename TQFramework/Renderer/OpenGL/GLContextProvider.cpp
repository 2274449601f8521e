/*
 * Keeps the process's one context provider and records which native context was made current last.
 * The provider is created on first use unless one was installed before. Destroying or releasing
 * the recorded context clears the record.
 */
#include "TQFramework/Renderer/OpenGL/GLContextProvider.h"

namespace TQ {

namespace {

std::unique_ptr<CGLContextProvider>& ProviderSlot()
{
    static std::unique_ptr<CGLContextProvider> provider;
    return provider;
}

CGLNativeContext* sCurrentContext = nullptr;

}  // namespace

CGLNativeContext::~CGLNativeContext()
{
    // A destroyed context must not be returned by GetCurrent.
    if (sCurrentContext == this)
        sCurrentContext = nullptr;
}

bool CGLNativeContext::MakeCurrent()
{
    bool const made = DoMakeCurrent();
    if (made)
        sCurrentContext = this;
    return made;
}

CGLNativeContext* CGLNativeContext::GetCurrent()
{
    return sCurrentContext;
}

void CGLNativeContext::ReleaseAfterFrame()
{
    // The record is cleared only when the platform actually released the context.
    if (sCurrentContext && sCurrentContext->DoReleaseAfterFrame())
        sCurrentContext = nullptr;
}

CGLContextProvider& CGLContextProvider::Get()
{
    std::unique_ptr<CGLContextProvider>& provider = ProviderSlot();
    if (!provider)
        provider = CreatePlatformGLContextProvider();
    return *provider;
}

bool CGLContextProvider::Install(std::unique_ptr<CGLContextProvider> provider)
{
    std::unique_ptr<CGLContextProvider>& slot = ProviderSlot();
    // Refused after Get has created the platform provider or after an earlier install.
    if (slot || !provider)
        return false;
    slot = std::move(provider);
    return true;
}

}  // namespace TQ
