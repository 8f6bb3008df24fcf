# Draws the README's demo frames through the emulator itself, headless, with
# "hello panel" typed: tick 1 is a normal frame, tick 8 an inverted one, and
# one frame in each theme.
#
#   cmake -DEMULATOR=<emulator> -DWORK_DIR=<scratch> -DDOCS_DIR=<docs> -P docs_frames.cmake

set(input ${WORK_DIR}/typed.txt)
file(WRITE ${input} "hello panel")

function(run_emulator dump)
    execute_process(COMMAND ${EMULATOR} --headless ${ARGN} --dump ${dump}
        INPUT_FILE ${input} OUTPUT_QUIET RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "emulator ${ARGN} failed (${result})")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR}/demo)
run_emulator(${WORK_DIR}/demo --ticks 8)
file(COPY_FILE ${WORK_DIR}/demo/tick-0001.png ${DOCS_DIR}/demo_normal.png)
file(COPY_FILE ${WORK_DIR}/demo/tick-0008.png ${DOCS_DIR}/demo_inverted.png)

foreach(theme classic epaper lcd oled)
    file(REMOVE_RECURSE ${WORK_DIR}/${theme})
    run_emulator(${WORK_DIR}/${theme} --ticks 1 --theme ${theme})
    file(COPY_FILE ${WORK_DIR}/${theme}/tick-0001.png ${DOCS_DIR}/theme_${theme}.png)
endforeach()
