# Applies the sanitizer chosen by TESSIVO_SANITIZE to every target of the build, JUCE included,
# so that the instrumented code sees every allocation and every shared access.
if(TESSIVO_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(TESSIVO_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT TESSIVO_SANITIZE STREQUAL "")
    message(FATAL_ERROR "TESSIVO_SANITIZE must be empty, address or thread")
endif()

# Fuzzing builds instrument everything for libFuzzer's coverage and check memory with ASan.
if(TESSIVO_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "the fuzzers need clang: configure with CC=clang CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
