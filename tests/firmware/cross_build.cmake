# Configures and builds a project for the Cortex-M4 with the library's
# toolchain file, the way the README tells a user to:
#
#   cmake -DSOURCE_DIR=<library source> -DPROJECT_DIR=<project to build>
#         -DBUILD_DIR=<cross build folder> -DGENERATOR=<generator>
#         [-DARGS=<more cache settings>] -P cross_build.cmake

# The nested build takes its own job count, not an outer make's.
unset(ENV{MAKEFLAGS})

execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
        --toolchain ${SOURCE_DIR}/cmake/arm-none-eabi-cortex-m4.cmake
        -DCMAKE_BUILD_TYPE=MinSizeRel ${ARGS}
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --parallel 2
    COMMAND_ERROR_IS_FATAL ANY)
