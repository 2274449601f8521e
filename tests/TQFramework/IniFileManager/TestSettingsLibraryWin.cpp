// Settings libraries that misbehave, for the proxy's tests: built as "Stowlane.dll" into
// folders of their own beside the test program. With TQ_LEAVE_OUT_GET_KEY_COUNT the library
// lacks one export; every library answers GetIniValueStr by key with the lies below, and the
// other exports with 0 (counts 3).
#include <cstring>
#include <string>

#include "TQFramework/IniFileManager/Stowlane/StowlaneInterface.h"

namespace {

// Fills the buffer to its end without a terminating NUL.
std::int32_t FillUnterminated(char* buffer, std::int32_t size, char fill)
{
    // Writes exactly size bytes of the fill character, so the caller must know the buffer has no
    // NUL anywhere in it; size must not be negative, because the cast to size_t would turn it into
    // a huge count. It returns 0, the same result the plain exports give, so only the content is
    // wrong.
    std::memset(buffer, fill, static_cast<std::size_t>(size));
    return 0;
}

}  // namespace

// Declared from the one list, so each definition below must match the interface.
#define TQ_TEST_LIBRARY_DECLARE(name, result, arguments)                                                               \
    extern "C" __declspec(dllexport) result TQ_STOWLANE_CALL name arguments;
// Expands the interface's export list once, giving each name a C-linkage, exported declaration
// with the interface's own result and parameters. A definition below whose signature differs then
// clashes with that declaration and fails to compile.
TQ_STOWLANE_EXPORTS(TQ_TEST_LIBRARY_DECLARE)
#undef TQ_TEST_LIBRARY_DECLARE

extern "C" {

// Ignores the handle and the default value and picks its behaviour from the key alone. Key must
// not be null, since it is copied into a std::string first.
std::int32_t TQ_STOWLANE_CALL GetIniValueStr(std::int32_t, char const* key, char const*, char* buffer,
                                             std::int32_t size, std::int32_t* needed)
{
    std::string const lie(key);
    // Fills the whole first buffer it is given, of whatever size, with 'x' and leaves no
    // terminator.
    if (lie == "fills the first buffer")
        return FillUnterminated(buffer, size, 'x');
    // Both keys report kBufferTooSmall with a needed size no buffer can meet: 0 or -8. needed is
    // written through without a check, so it must point to storage.
    if (lie == "asks for 0 bytes" || lie == "asks for -8 bytes") {
        *needed = lie == "asks for 0 bytes" ? 0 : -8;
        return TQ::Stowlane::kBufferTooSmall;
    }
    // Behaves sensibly on the first call and lies on the retry. For example, size 256 gives needed
    // = 2000 and kBufferTooSmall; a retry with size 2000 gets 2000 'y' bytes and no terminator.
    if (lie == "asks for 2000 bytes and fills them") {
        if (size < 2000) {
            *needed = 2000;
            return TQ::Stowlane::kBufferTooSmall;
        }
        return FillUnterminated(buffer, size, 'y');
    }
    // Any key not listed above gets 1.
    return 1;
}

// Each generated export ignores its arguments and returns a value-initialised result: 0 for the
// std::int32_t exports and false for DoesNodeExist.
#define TQ_TEST_LIBRARY_EXPORT(name, result, arguments)                                                                \
    result TQ_STOWLANE_CALL name arguments                                                                             \
    {                                                                                                                  \
        return result();                                                                                               \
    }
// Count exports always report 3 items and return 0; count is written without a check, so callers
// must pass storage.
#define TQ_COUNT_EXPORT(name)                                                                                          \
    std::int32_t TQ_STOWLANE_CALL name(std::int32_t, char const*, std::int32_t* count)                                 \
    {                                                                                                                  \
        *count = 3;                                                                                                    \
        return 0;                                                                                                      \
    }

// These definitions must keep the order-free match with the declarations above. Leaving
// GetKeyCount out under TQ_LEAVE_OUT_GET_KEY_COUNT is what builds the library that lacks that
// export.
TQ_TEST_LIBRARY_EXPORT(OpenIniFile, std::int32_t, (char const*, char const*, char const*, std::int32_t*))
TQ_TEST_LIBRARY_EXPORT(WriteIniFile, std::int32_t, (std::int32_t))
TQ_TEST_LIBRARY_EXPORT(CloseIniFile, std::int32_t, (std::int32_t, std::int32_t))
TQ_TEST_LIBRARY_EXPORT(DoesNodeExist, bool, (std::int32_t, char const*))
TQ_TEST_LIBRARY_EXPORT(GetIniValueInt, std::int32_t, (std::int32_t, char const*, std::int32_t, std::int32_t*))
TQ_TEST_LIBRARY_EXPORT(SetIniValueInt, std::int32_t, (std::int32_t, char const*, std::int32_t))
TQ_TEST_LIBRARY_EXPORT(SetIniValueStr, std::int32_t, (std::int32_t, char const*, char const*))
#ifndef TQ_LEAVE_OUT_GET_KEY_COUNT
TQ_COUNT_EXPORT(GetKeyCount)
#endif
TQ_TEST_LIBRARY_EXPORT(GetKeyNameAt, std::int32_t,
                       (std::int32_t, char const*, std::int32_t, char*, std::int32_t, std::int32_t*))
TQ_COUNT_EXPORT(GetArrayCount)
TQ_TEST_LIBRARY_EXPORT(SetArrayCount, std::int32_t, (std::int32_t, char const*, std::int32_t))
TQ_TEST_LIBRARY_EXPORT(GetArrayItemAt, std::int32_t,
                       (std::int32_t, char const*, std::int32_t, char*, std::int32_t, std::int32_t*))
TQ_TEST_LIBRARY_EXPORT(SetArrayItemAt, std::int32_t, (std::int32_t, char const*, std::int32_t, char const*))
TQ_TEST_LIBRARY_EXPORT(RemoveArrayItemAt, std::int32_t, (std::int32_t, char const*, std::int32_t))

}  // extern "C"
