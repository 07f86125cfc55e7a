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
