# Warnings, reproducible source paths in exception texts, and the sanitizer option.

add_compile_options(-Wall -Wextra)
# A text that is not a literal must not be a format unless arguments come with it.
add_compile_options(-Wformat-security)
# Exception texts name the source file of the throw site; keep that path relative to the tree.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)

set(TQ_SANITIZE "" CACHE STRING "Sanitizers for the Linux build: empty, 'address' (ASan+UBSan) or 'thread' (TSan)")
if(TQ_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(TQ_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT TQ_SANITIZE STREQUAL "")
    message(FATAL_ERROR "TQ_SANITIZE must be empty, 'address' or 'thread'")
endif()
if(TQ_SANITIZE AND WIN32)
    message(FATAL_ERROR "Sanitizers are available in the Linux build only")
endif()
