# Runs one e-paper firmware image on QEMU's MPS2 AN386 board and has
# stream_compare check the panel stream it sends against the host's run of
# the same sequence:
#
#   cmake -DQEMU=<qemu-system-arm> -DIMAGE=epaper_<controller>.elf
#         -DCONTROLLER=<controller> -DOUTPUT=<file for the stream>
#         -DCOMPARE=<stream_compare> -P run_stream_on_target.cmake

include(${CMAKE_CURRENT_LIST_DIR}/run_on_board.cmake)
run_on_board(${IMAGE} ${OUTPUT})

execute_process(COMMAND ${COMPARE} ${CONTROLLER} ${OUTPUT} ${OUTPUT}.host
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the target's panel stream for ${CONTROLLER} differs from the host's")
endif()

# The comparison must see a difference: one data digit changed.
file(READ ${OUTPUT} text)
string(FIND "${text}" "\nD 2 0031\n" at)
if(at EQUAL -1)
    string(FIND "${text}" "\nD 9 000001" at)
endif()
if(at EQUAL -1)
    message(FATAL_ERROR "the stream holds neither window line that the check alters")
endif()
math(EXPR digit "${at} + 5")
string(SUBSTRING "${text}" 0 ${digit} head)
math(EXPR rest "${digit} + 1")
string(SUBSTRING "${text}" ${rest} -1 tail)
file(WRITE ${OUTPUT}.altered "${head}7${tail}")
execute_process(COMMAND ${COMPARE} ${CONTROLLER} ${OUTPUT}.altered
    RESULT_VARIABLE result OUTPUT_VARIABLE said)
if(result EQUAL 0 OR NOT said MATCHES "differ at line")
    message(FATAL_ERROR "stream_compare passed an altered stream:\n${said}")
endif()
