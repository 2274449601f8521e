// The simulated device's pipe as the stand-in system libraries of the end-to-end runs see it.
#pragma once

#include <cstdlib>
#include <string>

namespace e2e {

constexpr wchar_t kDevicePipeVariable[] = L"E2E_DEVICE_PIPE";

// The path in $E2E_DEVICE_PIPE; empty when unset.
inline std::wstring StandInDevicePipe()
{
    wchar_t const* const path = _wgetenv(kDevicePipeVariable);
    return path ? path : L"";
}

}  // namespace e2e
