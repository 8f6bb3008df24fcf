# Pipes an e-paper firmware image's panel stream from QEMU straight into
# panel_view, headless, and checks that the glass it shows at each refresh
# and its refresh.log are those of the host's stream of the same sequence:
#
#   cmake -DQEMU=<qemu-system-arm> -DIMAGE=epaper_<controller>.elf
#         -DCONTROLLER=<controller> -DPANEL_VIEW=<panel_view>
#         -DHOST_STREAM=<the host's stream> -DWORK=<scratch folder>
#         -P stream_to_panel_view.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The README's pipe: QEMU's semihosting console on its standard output,
# apart from its own messages, into panel_view. Begin and the full refresh,
# three partial refreshes: four ticks.
execute_process(
    COMMAND ${QEMU} -M mps2-an386 -display none -monitor none -serial none
        -chardev stdio,id=stream
        -semihosting-config enable=on,target=native,chardev=stream
        -kernel ${IMAGE}
    COMMAND ${PANEL_VIEW} --panel ${CONTROLLER} --headless --ticks 4 --dump ${WORK}/piped
        --stream -
    TIMEOUT 60
    RESULTS_VARIABLE results
    ERROR_VARIABLE said)
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "qemu | panel_view failed (${results}):\n${said}")
    endif()
endforeach()
execute_process(
    COMMAND ${PANEL_VIEW} --panel ${CONTROLLER} --headless --ticks 4 --stream ${HOST_STREAM}
        --dump ${WORK}/host
    RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "panel_view on the host's stream failed (${result}):\n${said}")
endif()

foreach(file tick-0001.pbm tick-0002.pbm tick-0003.pbm tick-0004.pbm refresh.log)
    if(NOT EXISTS ${WORK}/piped/${file})
        message(FATAL_ERROR "the piped run wrote no ${file}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/piped/${file}
        ${WORK}/host/${file} RESULT_VARIABLE differ)
    if(differ)
        message(FATAL_ERROR "${file} of the piped run differs from the host's")
    endif()
endforeach()
file(STRINGS ${WORK}/piped/refresh.log log)
list(LENGTH log count)
if(NOT count EQUAL 4 OR NOT log MATCHES "^tick 1 full.*;tick 2 partial.*;tick 3 partial.*;tick 4 partial")
    message(FATAL_ERROR "the piped refresh.log is not one full and three partial refreshes:\n${log}")
endif()
