# The shipped Windows program: 32-bit x86, run by 32-bit wine.
set(TQ_MINGW_ARCH i686)
set(TQ_WINE_LOADER wine)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
