# The same Windows code as 64-bit x86_64, run by 64-bit wine on machines that cannot run
# 32-bit Linux programs (and so no 32-bit wine). `long` stays 32 bits wide on Win64.
set(TQ_MINGW_ARCH x86_64)
set(TQ_WINE_LOADER /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
