# run_on_board(IMAGE OUTPUT): runs a firmware image on QEMU's MPS2 AN386
# board (Cortex-M4) with its semihosting console written to OUTPUT, a file of
# its own apart from QEMU's messages, and fails with what QEMU said and what
# the firmware sent unless the firmware ends with success. The firmware takes
# well under a second; the time-out only stops a firmware that hangs.
# Needs QEMU, the board emulator's program.
function(run_on_board image output)
    file(REMOVE ${output})
    execute_process(
        COMMAND ${QEMU} -M mps2-an386 -display none -monitor none -serial none
            -chardev file,id=console,path=${output}
            -semihosting-config enable=on,target=native,chardev=console
            -kernel ${image}
        TIMEOUT 60
        RESULT_VARIABLE result
        OUTPUT_VARIABLE qemu_output
        ERROR_VARIABLE qemu_output)
    if(NOT result EQUAL 0)
        set(sent "")
        if(EXISTS ${output})
            file(READ ${output} sent LIMIT 2000)
        endif()
        message(FATAL_ERROR "the firmware ${image} did not end with success (${result})\n"
            "QEMU said:\n${qemu_output}\nthe firmware sent:\n${sent}")
    endif()
endfunction()
