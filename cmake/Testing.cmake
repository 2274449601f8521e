# GoogleTest and CTest. In the Windows build the test programs run under wine through
# CMAKE_CROSSCOMPILING_EMULATOR, and are listed when ctest runs, not when they are built.
# TQ_TESTS OFF builds the libraries and programs alone (the 32-bit Windows build on a machine
# whose tests run in the 64-bit build).
option(TQ_TESTS "Build the test programs and the benchmarks" ON)
if(NOT TQ_TESTS)
    return()
endif()
enable_testing()
find_package(GTest 1.12 REQUIRED)
include(GoogleTest)

# tq_add_test(<name> [ALONE] SOURCES <file>... LIBRARIES <lib>... [PROPERTIES <property> <value>...]):
# one test program, its cases known to ctest. ALONE: its cases read back what the X server shows of
# their windows, which another test's window can cover, so ctest runs them while nothing else runs.
# PROPERTIES: further ctest properties of every case.
function(tq_add_test name)
    cmake_parse_arguments(ARG "ALONE" "" "SOURCES;LIBRARIES;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
    # The Windows test programs, like the program, load the settings library from their folder.
    if(COMMAND tq_place_settings_library)
        tq_place_settings_library(${name})
    endif()
    set(alone)
    if(ARG_ALONE)
        set(alone RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ${alone} ${ARG_PROPERTIES})
endfunction()
