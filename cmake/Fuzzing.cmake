# libFuzzer builds (Linux, clang): -DTQ_FUZZ=ON instruments every library for the fuzzers
# of tools/fuzz, under ASan+UBSan. Only the fuzzers are meant to be built in such a tree.
option(TQ_FUZZ "Build the libFuzzer targets of tools/fuzz (clang only)" OFF)
if(TQ_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR WIN32)
        message(FATAL_ERROR "TQ_FUZZ needs the Linux build with clang (CC=clang CXX=clang++)")
    endif()
    if(TQ_SANITIZE)
        message(FATAL_ERROR "TQ_FUZZ brings its own sanitizers; leave TQ_SANITIZE empty")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
