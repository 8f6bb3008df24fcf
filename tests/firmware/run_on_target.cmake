# Runs one firmware image on QEMU's MPS2 AN386 board (Cortex-M4) and has
# frame_compare check the frame it sends against the host's drawing:
#
#   cmake -DQEMU=<qemu-system-arm> -DIMAGE=<screen>.elf -DSCREEN=<screen>
#         -DOUTPUT=<file for the frame> -DCOMPARE=<frame_compare> -P run_on_target.cmake

include(${CMAKE_CURRENT_LIST_DIR}/run_on_board.cmake)
run_on_board(${IMAGE} ${OUTPUT})

execute_process(COMMAND ${COMPARE} ${SCREEN} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the target's frame of ${SCREEN} differs from the host's")
endif()
