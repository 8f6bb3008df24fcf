# Bare-metal Cortex-M4 with the single-precision FPU, hard-float calling
# convention, with the GNU Arm Embedded toolchain (Debian: gcc-arm-none-eabi,
# libnewlib-arm-none-eabi, libstdc++-arm-none-eabi-newlib).
#
#   cmake -S . -B build-arm --toolchain cmake/arm-none-eabi-cortex-m4.cmake
#   cmake --build build-arm
#
# The build-time generators are still built for and run on the build machine
# (cmake/host_tools.cmake).

set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(MONOPANEL_ARM_PREFIX arm-none-eabi- CACHE STRING "Prefix of the cross toolchain's programs")
set(CMAKE_C_COMPILER ${MONOPANEL_ARM_PREFIX}gcc)
set(CMAKE_CXX_COMPILER ${MONOPANEL_ARM_PREFIX}g++)
set(CMAKE_ASM_COMPILER ${MONOPANEL_ARM_PREFIX}gcc)

# There is no operating system to link a test program against.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(monopanel_arm_cpu "-mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16")
# Every function and object in its own section, so --gc-sections drops what
# a firmware does not call; firmware runs without exceptions and RTTI.
set(CMAKE_C_FLAGS_INIT "${monopanel_arm_cpu} -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT
    "${monopanel_arm_cpu} -ffunction-sections -fdata-sections -fno-exceptions -fno-rtti")
set(CMAKE_ASM_FLAGS_INIT "${monopanel_arm_cpu}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${monopanel_arm_cpu} -Wl,--gc-sections")

# Libraries and headers come from the cross toolchain only; programs (the
# build machine's tools) from the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
