# Chooses the platform layer of this build. Platform-specific sources are named
# <Name>Unix.cpp / <Name>Win.cpp beside the portable file; TQ_PLATFORM is the suffix.
if(WIN32)
    set(TQ_PLATFORM Win)
else()
    set(TQ_PLATFORM Unix)
endif()
message(STATUS "Platform layer: ${TQ_PLATFORM}")

# tq_platform_sources(<target> <Name>...): adds <Name><TQ_PLATFORM>.cpp, <Name> relative to the current folder.
function(tq_platform_sources target)
    foreach(name IN LISTS ARGN)
        target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${name}${TQ_PLATFORM}.cpp)
    endforeach()
endfunction()
