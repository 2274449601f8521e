# Cross-build of the Windows program with mingw-w64 (posix threads, static runtime).
# Included by toolchain-mingw32.cmake (i686, the shipped 32-bit program) and
# toolchain-mingw64.cmake (x86_64, whose tests run where only 64-bit wine can run).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TQ_MINGW_ARCH})

set(CMAKE_C_COMPILER ${TQ_MINGW_ARCH}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${TQ_MINGW_ARCH}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${TQ_MINGW_ARCH}-w64-mingw32-windres)

# TQ_WINDOWS_THIRDPARTY is where scripts/build-windows-thirdparty.sh installed expat, FreeType and GoogleTest.
set(CMAKE_FIND_ROOT_PATH /usr/${TQ_MINGW_ARCH}-w64-mingw32 ${TQ_WINDOWS_THIRDPARTY})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TQ_WINDOWS_THIRDPARTY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without -static the programs need the compiler's runtime DLLs and exit silently under wine.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Test programs run under wine through a wrapper that starts again a program wine failed to start.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/wine-run.sh ${TQ_WINE_LOADER})
