# Runs one consumer check as a script, one step after another, stopping at
# the first step that fails:
#
#   cmake -DMODE=<subdirectory|install|find_package|build_tree|font_error|pkg_config|
#                subdirectory_emulator|find_package_emulator|golden_test>
#         -DSOURCE_DIR=<library source> -DWORK_DIR=<scratch folder>
#         -DCXX=<compiler> -DGENERATOR=<generator> -P consumer.cmake
#
# "install" builds a second copy of the library and the host, with tests,
# tools and benchmarks switched off, and installs it into WORK_DIR/prefix;
# "find_package", "font_error", "pkg_config" and "find_package_emulator"
# build against that prefix, "build_tree" against that copy's build folder.
# The emulator consumers run their screen headless and check the frames it
# dumps; "golden_test" checks a screen with monopanel_golden_test against
# references drawn by hand, changes a pixel and updates them both ways.

set(consumers ${CMAKE_CURRENT_LIST_DIR})
# Nested builds take their own job count, not an outer make's.
unset(ENV{MAKEFLAGS})
set(prefix ${WORK_DIR}/prefix)

function(step)
    execute_process(COMMAND ${ARGV} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(JOIN ARGV " " line)
        message(FATAL_ERROR "failed (${result}): ${line}")
    endif()
endfunction()

# The consumers are built plainly, without the sanitizers of the build that
# runs them: what they check is how the library is taken, not its memory use.
# The build folder is WORK_DIR/MODE-build, so that two modes building the
# same consumer can run at once.
function(build_consumer name)
    set(build ${WORK_DIR}/${MODE}-build)
    file(REMOVE_RECURSE ${build})
    step(${CMAKE_COMMAND} -S ${consumers}/${name} -B ${build} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${CXX} ${ARGN})
    step(${CMAKE_COMMAND} --build ${build} --parallel 2)
endfunction()

function(build_and_run name)
    build_consumer(${name} ${ARGN})
    step(${WORK_DIR}/${MODE}-build/figure)
    step(${WORK_DIR}/${MODE}-build/own_assets)
    step(${WORK_DIR}/${MODE}-build/namespaced)
    step(${WORK_DIR}/${MODE}-build/to_glass)
endfunction()

# A user's screen on the emulator, run headless: it must dump its 64 x 32
# frames.
function(build_and_run_screen name)
    build_consumer(${name} ${ARGN})
    set(frames ${WORK_DIR}/${MODE}-build/frames)
    step(${WORK_DIR}/${MODE}-build/panel_screen --headless --ticks 2 --dump ${frames})
    file(SIZE ${frames}/tick-0002.pbm size)
    # "P4\n64 32\n" and 256 bytes of pixels.
    if(NOT size EQUAL 265)
        message(FATAL_ERROR "tick-0002.pbm has ${size} bytes, not 265")
    endif()
endfunction()

if(MODE STREQUAL "subdirectory")
    # The library's own build folder inside the consumer's is kept between
    # runs; the consumer is configured afresh each time.
    build_and_run(subdirectory -DMONOPANEL_SOURCE_DIR=${SOURCE_DIR})
elseif(MODE STREQUAL "install")
    set(build ${WORK_DIR}/library-build)
    # A stale prefix could hide a file the install no longer writes.
    file(REMOVE_RECURSE ${prefix})
    step(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${CXX} -DMONOPANEL_BUILD_APP=ON -DMONOPANEL_BUILD_TESTS=OFF
        -DMONOPANEL_BUILD_BENCH=OFF -DMONOPANEL_BUILD_TOOLS=OFF)
    step(${CMAKE_COMMAND} --build ${build} --parallel 2)
    step(${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
elseif(MODE STREQUAL "find_package")
    build_and_run(find_package -DCMAKE_PREFIX_PATH=${prefix})
elseif(MODE STREQUAL "build_tree")
    # The library's build folder as the package, through its export().
    build_and_run(find_package -Dmonopanel_DIR=${WORK_DIR}/library-build)
elseif(MODE STREQUAL "font_error")
    # A fault in a program's own font stops its build with the file and line.
    set(build ${WORK_DIR}/font_error-build)
    file(REMOVE_RECURSE ${build})
    step(${CMAKE_COMMAND} -S ${consumers}/font_error -B ${build} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix})
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        message(FATAL_ERROR "a font with a fault was built:\n${output}")
    endif()
    if(NOT output MATCHES "broken\\.font:3: error: width is written without a sign")
        message(FATAL_ERROR "the build did not say where the fault is:\n${output}")
    endif()
elseif(MODE STREQUAL "subdirectory_emulator")
    build_and_run_screen(subdirectory_emulator -DMONOPANEL_SOURCE_DIR=${SOURCE_DIR})
elseif(MODE STREQUAL "find_package_emulator")
    build_and_run_screen(find_package_emulator -DCMAKE_PREFIX_PATH=${prefix})
    foreach(program emulator panel_view)
        if(NOT EXISTS ${prefix}/bin/${program})
            message(FATAL_ERROR "${program} is not installed in ${prefix}/bin")
        endif()
    endforeach()
elseif(MODE STREQUAL "pkg_config")
    find_program(PKG_CONFIG pkg-config REQUIRED)
    file(GLOB_RECURSE pc_files ${prefix}/*/monopanel.pc)
    if(NOT pc_files)
        message(FATAL_ERROR "no monopanel.pc under ${prefix}")
    endif()
    list(GET pc_files 0 pc_file)
    get_filename_component(pc_dir ${pc_file} DIRECTORY)
    set(ENV{PKG_CONFIG_PATH} ${pc_dir})
    execute_process(COMMAND ${PKG_CONFIG} --cflags --libs monopanel
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(program ${WORK_DIR}/pkg_config-figure)
    step(${CXX} -std=c++17 ${consumers}/figure.cpp ${flags} -o ${program})
    step(${program})
    step(${CXX} -std=c++17 ${consumers}/to_glass.cpp ${flags} -o ${WORK_DIR}/pkg_config-to_glass)
    step(${WORK_DIR}/pkg_config-to_glass)
elseif(MODE STREQUAL "golden_test")
    # A copy of the project, since updating its references rewrites them.
    set(project ${WORK_DIR}/golden_test-source)
    set(build ${WORK_DIR}/golden_test-build)
    file(REMOVE_RECURSE ${project} ${build})
    file(COPY ${consumers}/golden_test/ DESTINATION ${project})
    function(configure changed)
        step(${CMAKE_COMMAND} -S ${project} -B ${build} -G ${GENERATOR}
            -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix} -DCHANGED_PIXEL=${changed})
        step(${CMAKE_COMMAND} --build ${build} --parallel 2)
    endfunction()
    # Runs the golden test; checks its status and that its output holds text.
    function(golden_test should_pass text)
        execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${build} --verbose
            RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(should_pass AND NOT result EQUAL 0)
            message(FATAL_ERROR "the golden test failed:\n${output}")
        elseif(NOT should_pass AND result EQUAL 0)
            message(FATAL_ERROR "the golden test passed, but should have failed:\n${output}")
        endif()
        string(FIND "${output}" "${text}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the golden test did not say '${text}':\n${output}")
        endif()
    endfunction()

    configure(OFF)
    golden_test(TRUE "checked 2 ticks against ${project}/golden: all equal")
    # One pixel more than the hand-drawn references.
    configure(ON)
    golden_test(FALSE "tick 1: 1 pixel differs (0 missing, 1 extra), first at (3, 1); diff: ${build}/golden_frames-diff/tick-0001.diff.png\n")
    # The update target takes the change into the references ...
    step(${CMAKE_COMMAND} --build ${build} --target golden_frames_update)
    golden_test(TRUE "all equal")
    # ... and so does the test run with MONOPANEL_UPDATE_GOLDEN=1.
    configure(OFF)
    golden_test(FALSE "1 pixel differs (1 missing, 0 extra)")
    set(ENV{MONOPANEL_UPDATE_GOLDEN} 1)
    golden_test(TRUE "rewrote the golden frames")
    unset(ENV{MONOPANEL_UPDATE_GOLDEN})
    golden_test(TRUE "all equal")
else()
    message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
