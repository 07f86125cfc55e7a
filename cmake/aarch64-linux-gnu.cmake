# Cross build for 64-bit ARM Linux with Debian's aarch64 cross toolchain (crossbuild-essential-arm64)
# and the arm64 -dev packages installed beside the native ones (dpkg --add-architecture arm64).
# Test programs run through qemu-user, so ctest works on the build machine:
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The target's libraries and headers come from the multiarch folders of the build machine's /usr.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config must report the arm64 .pc files, not the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# JUCE's CMake package (with the juceaide code generator, which runs on the build machine) and xsimd's
# (header-only) are installed for the build machine's architecture only.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE _tessivo_build_multiarch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(GLOB _tessivo_juce_dirs "/usr/lib/${_tessivo_build_multiarch}/cmake/JUCE-*")
list(GET _tessivo_juce_dirs 0 _tessivo_juce_dir)
set(JUCE_DIR "${_tessivo_juce_dir}" CACHE PATH "JUCE's CMake package, from the build machine")
set(xsimd_DIR "/usr/lib/${_tessivo_build_multiarch}/cmake/xsimd" CACHE PATH "xsimd's CMake package, from the build machine")

# Test programs (and GoogleTest's discovery of their tests, and the LV2 manifest helper) run under
# user-mode emulation with the arm64 C library that the -dev packages bring (/lib/aarch64-linux-gnu),
# found through ld.so.cache. Not with -L /usr/aarch64-linux-gnu: that prefix supplies the cross
# toolchain's own loader, which then meets the multiarch libc.so.6 of another build and hangs in the
# first pthread_create.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
