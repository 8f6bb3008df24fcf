# Golden-frame tests for screens on the panel emulator.
#
#   monopanel_golden_test(NAME <test> COMMAND <target> GOLDEN <dir>
#                         [TICKS <n>] [INPUT <file>] [KEYS <file>] [ARGS <arg>...])
#
# Adds the ctest <test>, which runs the program built by <target> headless
# for <n> ticks (by default as many as <dir> holds tick-NNNN.pbm files) with
# the terminal line typed from INPUT and the keys of KEYS, and checks every
# frame against <dir>. Difference images go to <test>-diff in the build
# folder. ARGS are further options for the program (--period, --theme, ...).
#
# To rewrite the references from what the program draws now, build the
# target <test>_update (or monopanel_update_goldens for every such test), or
# run the test with MONOPANEL_UPDATE_GOLDEN=1 in the environment. Then look
# at <dir>/tick-NNNN.png before committing.

include_guard(GLOBAL)

function(monopanel_golden_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;COMMAND;GOLDEN;TICKS;INPUT;KEYS" "ARGS")
    if(NOT arg_NAME OR NOT arg_COMMAND OR NOT arg_GOLDEN)
        message(FATAL_ERROR "monopanel_golden_test needs NAME, COMMAND and GOLDEN")
    endif()
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "monopanel_golden_test: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT TARGET ${arg_COMMAND})
        message(FATAL_ERROR "monopanel_golden_test: there is no target '${arg_COMMAND}'")
    endif()
    cmake_path(ABSOLUTE_PATH arg_GOLDEN BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        NORMALIZE OUTPUT_VARIABLE golden)

    set(ticks ${arg_TICKS})
    if(NOT ticks)
        file(GLOB references ${golden}/tick-*.pbm)
        list(LENGTH references ticks)
        if(ticks EQUAL 0)
            message(FATAL_ERROR "monopanel_golden_test ${arg_NAME}: ${golden} holds no "
                "tick-NNNN.pbm references; give TICKS and build ${arg_NAME}_update to make them")
        endif()
    elseif(NOT ticks MATCHES "^[1-9][0-9]*$")
        message(FATAL_ERROR "monopanel_golden_test ${arg_NAME}: TICKS '${ticks}' is not a "
            "number of ticks")
    endif()

    set(run --headless --ticks ${ticks})
    foreach(kind INPUT KEYS)
        if(arg_${kind})
            cmake_path(ABSOLUTE_PATH arg_${kind} BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                NORMALIZE OUTPUT_VARIABLE file)
            string(TOLOWER ${kind} option)
            list(APPEND run --${option} ${file})
        endif()
    endforeach()
    list(APPEND run ${arg_ARGS})

    add_test(NAME ${arg_NAME}
        COMMAND ${CMAKE_COMMAND} -DNAME=${arg_NAME} -DPROGRAM=$<TARGET_FILE:${arg_COMMAND}>
            -DGOLDEN=${golden}
            -DDIFF=${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}-diff "-DRUN=${run}"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/monopanel_golden_run.cmake)

    add_custom_target(${arg_NAME}_update
        COMMAND ${arg_COMMAND} ${run} --dump ${golden}
        DEPENDS ${arg_COMMAND}
        COMMENT "Rewriting the golden frames of ${arg_NAME} in ${golden}"
        VERBATIM)
    if(NOT TARGET monopanel_update_goldens)
        add_custom_target(monopanel_update_goldens)
    endif()
    add_dependencies(monopanel_update_goldens ${arg_NAME}_update)
endfunction()
