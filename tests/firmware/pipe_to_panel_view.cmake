# Runs the test screen's image as the README shows it, its semihosting
# console piped into panel_view, and checks the frame panel_view shows:
#
#   cmake -DQEMU=<qemu-system-arm> -DIMAGE=test_screen.elf -DPANEL_VIEW=<panel_view>
#         -DDUMP=<folder> -DCOMPARE=<frame_compare> -P pipe_to_panel_view.cmake

file(REMOVE_RECURSE ${DUMP})
execute_process(
    COMMAND sh -c "\"$0\" -M mps2-an386 -nographic -semihosting -kernel \"$1\" 2>&1 </dev/null | \"$2\" --headless --ticks 1 --dump \"$3\" -"
        ${QEMU} ${IMAGE} ${PANEL_VIEW} ${DUMP}
    TIMEOUT 60
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "QEMU piped into panel_view failed (${result}):\n${errors}")
endif()
execute_process(COMMAND ${COMPARE} test_screen ${DUMP}/tick-0001.pbm RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the frame panel_view showed differs from the host's")
endif()
