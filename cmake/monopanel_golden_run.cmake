# Runs one golden-frame test of monopanel_golden_test:
#
#   cmake -DNAME=<test> -DPROGRAM=<program> -DGOLDEN=<dir> -DDIFF=<dir> -DRUN=<options> -P monopanel_golden_run.cmake
#
# checks the frames against GOLDEN, or with MONOPANEL_UPDATE_GOLDEN=1 in the
# environment rewrites GOLDEN from them.

if("$ENV{MONOPANEL_UPDATE_GOLDEN}" STREQUAL "1")
    execute_process(COMMAND ${PROGRAM} ${RUN} --dump ${GOLDEN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the frames could not be written to ${GOLDEN} (${result})")
    endif()
    message(STATUS "rewrote the golden frames in ${GOLDEN}; look at its tick-NNNN.png files")
else()
    execute_process(COMMAND ${PROGRAM} ${RUN} --check ${GOLDEN} --diff ${DIFF}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the frames differ from ${GOLDEN} (status ${result}); if the change "
            "is meant, build the target ${NAME}_update or run with MONOPANEL_UPDATE_GOLDEN=1")
    endif()
endif()
