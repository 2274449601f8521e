// The C interface of the settings library "Stowlane.dll": 15 exports with the C calling
// convention (the caller removes the arguments), bound by name. Texts are NUL-terminated UTF-8;
// handles, numbers, sizes and results are 32-bit. Text results are copied into the caller's
// buffer; when it is too small the export returns kBufferTooSmall and sets the needed size
// (bytes, with the NUL). Other results are the Windows build's result codes: 0 success, 1 a
// getter returned its default, and the failures of the settings interface (IIniFileManager.h).
//
// The list below is the one declaration of the exports: the library defines them from it and
// the proxy binds them from it.
#pragma once

#include <cstdint>

#define TQ_STOWLANE_CALL __cdecl

// X(name, result type, arguments) for each export, in the order the proxy binds them.
#define TQ_STOWLANE_EXPORTS(X)                                                                                         \
    X(OpenIniFile, std::int32_t, (char const* path, char const* version, char const* product, std::int32_t* handle))   \
    X(WriteIniFile, std::int32_t, (std::int32_t handle))                                                               \
    X(CloseIniFile, std::int32_t, (std::int32_t handle, std::int32_t save))                                            \
    X(DoesNodeExist, bool, (std::int32_t handle, char const* key))                                                     \
    X(GetIniValueInt, std::int32_t,                                                                                    \
      (std::int32_t handle, char const* key, std::int32_t defaultValue, std::int32_t* value))                          \
    X(SetIniValueInt, std::int32_t, (std::int32_t handle, char const* key, std::int32_t value))                        \
    X(GetIniValueStr, std::int32_t,                                                                                    \
      (std::int32_t handle, char const* key, char const* defaultValue, char* buffer, std::int32_t size,                \
       std::int32_t* needed))                                                                                          \
    X(SetIniValueStr, std::int32_t, (std::int32_t handle, char const* key, char const* value))                         \
    X(GetKeyCount, std::int32_t, (std::int32_t handle, char const* key, std::int32_t* count))                          \
    X(GetKeyNameAt, std::int32_t,                                                                                      \
      (std::int32_t handle, char const* key, std::int32_t index, char* buffer, std::int32_t size,                      \
       std::int32_t* needed))                                                                                          \
    X(GetArrayCount, std::int32_t, (std::int32_t handle, char const* key, std::int32_t* count))                        \
    X(SetArrayCount, std::int32_t, (std::int32_t handle, char const* key, std::int32_t count))                         \
    X(GetArrayItemAt, std::int32_t,                                                                                    \
      (std::int32_t handle, char const* key, std::int32_t index, char* buffer, std::int32_t size,                      \
       std::int32_t* needed))                                                                                          \
    X(SetArrayItemAt, std::int32_t, (std::int32_t handle, char const* key, std::int32_t index, char const* value))     \
    X(RemoveArrayItemAt, std::int32_t, (std::int32_t handle, char const* key, std::int32_t index))

namespace TQ::Stowlane {

inline constexpr char kLibraryName[] = "Stowlane.dll";
inline constexpr std::int32_t kBufferTooSmall = -2;

}  // namespace TQ::Stowlane
