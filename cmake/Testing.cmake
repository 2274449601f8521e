# GoogleTest and CTest. In the Windows build the test programs run under wine through
# CMAKE_CROSSCOMPILING_EMULATOR, and are listed when ctest runs, not when they are built.
enable_testing()
find_package(GTest 1.12 REQUIRED)
include(GoogleTest)

# tq_add_test(<name> SOURCES <file>... LIBRARIES <lib>...): one test program, its cases known to ctest.
function(tq_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
    # The Windows test programs, like the program, load the settings library from their folder.
    if(COMMAND tq_place_settings_library)
        tq_place_settings_library(${name})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
