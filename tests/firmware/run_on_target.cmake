# Runs one firmware image on QEMU's MPS2 AN386 board (Cortex-M4) and has
# frame_compare check the frame it sends against the host's drawing:
#
#   cmake -DQEMU=<qemu-system-arm> -DIMAGE=<screen>.elf -DSCREEN=<screen>
#         -DOUTPUT=<file for the frame> -DCOMPARE=<frame_compare> -P run_on_target.cmake

file(REMOVE ${OUTPUT})
# Semihosting output goes to a file of its own, apart from QEMU's messages.
# The firmware takes well under a second; the time-out only stops a
# firmware that hangs.
execute_process(
    COMMAND ${QEMU} -M mps2-an386 -display none -monitor none -serial none
        -chardev file,id=frame,path=${OUTPUT}
        -semihosting-config enable=on,target=native,chardev=frame
        -kernel ${IMAGE}
    TIMEOUT 60
    RESULT_VARIABLE result
    OUTPUT_VARIABLE qemu_output
    ERROR_VARIABLE qemu_output)
if(NOT result EQUAL 0)
    set(sent "")
    if(EXISTS ${OUTPUT})
        file(READ ${OUTPUT} sent LIMIT 2000)
    endif()
    message(FATAL_ERROR "the firmware ${IMAGE} did not end with success (${result})\n"
        "QEMU said:\n${qemu_output}\nthe firmware sent:\n${sent}")
endif()

execute_process(COMMAND ${COMPARE} ${SCREEN} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the target's frame of ${SCREEN} differs from the host's")
endif()
