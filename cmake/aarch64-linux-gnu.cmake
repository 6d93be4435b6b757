# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu), the
# programs run by qemu's user-mode emulator: `make test-arm64` sets it up and uses it.
#
# BRUMEWICK_ARM64_PREFIX names the folder with the target's libraries that Debian has no cross
# package for (GoogleTest built with this compiler, the JSON headers); scripts/arm64-deps fills it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries, headers and packages come from the target's folders only, never from the host's
# /usr (whose headers and libraries are the x86-64 ones); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu ${BRUMEWICK_ARM64_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRUMEWICK_ARM64_PREFIX)

# Every program built here (the tests, their discovery, the runner they start) runs under the
# emulator; -L points it at the target's dynamic loader and C library.
find_program(BRUMEWICK_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BRUMEWICK_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
