# Runs the target benchmark and prints its two tables, instructions per call
# and code size per call, as the README keeps them:
#
#   cmake -DQEMU=<qemu-system-arm> -DSIZE=<arm-none-eabi-size>
#         -DIMAGES=<folder with bench_firmware.elf and size_*.elf>
#         -DTABLE=<markdown file to write>
#         -P run_bench.cmake
#
# Instructions are counted by QEMU's -icount shift=0 (one instruction, one
# nanosecond of virtual time) and read from the board's 25 MHz timer: a proxy
# for cycles, not a cycle count (loads, stores and taken branches cost a
# Cortex-M4 more than one cycle).

set(output ${IMAGES}/bench_firmware.txt)
file(REMOVE ${output})
message("Running ${IMAGES}/bench_firmware.elf under QEMU (-icount shift=0)...")
execute_process(
    COMMAND ${QEMU} -M mps2-an386 -display none -monitor none -serial none -icount shift=0
        -chardev file,id=out,path=${output}
        -semihosting-config enable=on,target=native,chardev=out
        -kernel ${IMAGES}/bench_firmware.elf
    TIMEOUT 600
    RESULT_VARIABLE result
    OUTPUT_VARIABLE qemu_output
    ERROR_VARIABLE qemu_output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the benchmark image did not end with success (${result}):\n${qemu_output}")
endif()
file(STRINGS ${output} lines)

# A number of tenths as text with one decimal.
function(tenths_text value out)
    math(EXPR whole "${value} / 10")
    math(EXPR part "${value} % 10")
    set(${out} "${whole}.${part}" PARENT_SCOPE)
endfunction()

# The loop of known length: 40 instructions a tick, within a part in a
# hundred, or the counts mean nothing.
set(calibrated FALSE)
foreach(line IN LISTS lines)
    if(line MATCHES "^calibration ([0-9]+) ([0-9]+)$")
        set(known ${CMAKE_MATCH_1})
        set(ticks ${CMAKE_MATCH_2})
        math(EXPR per_tick_tenths "(${known} * 10 + ${ticks} / 2) / ${ticks}")
        if(per_tick_tenths LESS 396 OR per_tick_tenths GREATER 404)
            tenths_text(${per_tick_tenths} shown)
            message(FATAL_ERROR "calibration: ${known} instructions took ${ticks} ticks, "
                "${shown} a tick instead of 40; is -icount shift=0 in force?")
        endif()
        set(calibrated TRUE)
    endif()
endforeach()
if(NOT calibrated)
    message(FATAL_ERROR "no calibration line in ${output}")
endif()

# Instructions per call, less the timing loop's own cost ("nothing").
set(names "")
foreach(line IN LISTS lines)
    if(line MATCHES "^case ([0-9]+) (.+)$")
        string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_2}" key)
        set(count_${key} ${CMAKE_MATCH_1})
        list(APPEND names "${CMAKE_MATCH_2}")
    endif()
endforeach()
set(loop ${count_nothing})

set(table "Instructions per call on the Cortex-M4 (MPS2 AN386 under QEMU, -icount shift=0, GCC -Os;\n")
string(APPEND table "a proxy for cycles). The known loop took ${ticks} ticks for ${known} instructions.\n\n")
string(APPEND table "| call | instructions | note |\n|---|---:|---|\n")
foreach(name IN LISTS names)
    if(name STREQUAL "nothing")
        continue()
    endif()
    string(MAKE_C_IDENTIFIER "${name}" key)
    math(EXPR net "${count_${key}} - ${loop}")
    tenths_text(${net} shown)
    set(note "")
    set(radius "")
    if(name MATCHES "^arc r([0-9]+) ([0-9]+)-([0-9]+)$")
        set(radius ${CMAKE_MATCH_1})
    endif()
    if(radius AND DEFINED count_circle_r${radius})
        if(CMAKE_MATCH_3 LESS CMAKE_MATCH_2)
            math(EXPR span "360 - ${CMAKE_MATCH_2} + ${CMAKE_MATCH_3}")
        else()
            math(EXPR span "${CMAKE_MATCH_3} - ${CMAKE_MATCH_2}")
        endif()
        math(EXPR circle "${count_circle_r${radius}} - ${loop}")
        if(span GREATER 0 AND circle GREATER 0)
            # The arc against the circle of its radius times the part drawn.
            math(EXPR ratio "(${net} * 36000) / (${circle} * ${span})")
            math(EXPR ratio_whole "${ratio} / 100")
            math(EXPR ratio_part "${ratio} % 100")
            if(ratio_part LESS 10)
                set(ratio_part "0${ratio_part}")
            endif()
            set(note "${ratio_whole}.${ratio_part} x circle r${radius} x ${span}/360")
        endif()
    endif()
    string(MAKE_C_IDENTIFIER "16-byte OR loop 15000" or_key)
    if(name STREQUAL "bitmap 400x300" AND DEFINED count_${or_key})
        math(EXPR or_loop "${count_${or_key}} - ${loop}")
        math(EXPR ratio "(${net} * 10) / ${or_loop}")
        tenths_text(${ratio} shown_ratio)
        set(note "${shown_ratio} x the 16-byte OR loop")
    endif()
    string(APPEND table "| ${name} | ${shown} | ${note} |\n")
endforeach()

# Code size: each call's image against the image that calls nothing.
function(text_size elf out)
    execute_process(COMMAND ${SIZE} ${elf} RESULT_VARIABLE result OUTPUT_VARIABLE berkeley
        ERROR_VARIABLE berkeley)
    if(NOT result EQUAL 0 OR NOT berkeley MATCHES "\n *([0-9]+)[ \t]+([0-9]+)")
        message(FATAL_ERROR "cannot read the size of ${elf}:\n${berkeley}")
    endif()
    math(EXPR bytes "${CMAKE_MATCH_1} + ${CMAKE_MATCH_2}")
    set(${out} ${bytes} PARENT_SCOPE)
endfunction()
file(READ ${IMAGES}/size_cases.txt CASES)
text_size(${IMAGES}/size_nothing.elf board)
string(APPEND table "\nFlash per call: text + data of an image that makes only that call, less the ")
string(APPEND table "${board} bytes of the same image calling nothing (board code, start-up, the renderer's constructor).\n\n")
string(APPEND table "| call | bytes |\n|---|---:|\n")
foreach(case IN LISTS CASES)
    if(case STREQUAL "nothing")
        continue()
    endif()
    text_size(${IMAGES}/size_${case}.elf bytes)
    math(EXPR over "${bytes} - ${board}")
    string(APPEND table "| ${case} | ${over} |\n")
endforeach()

message("\n${table}")
file(WRITE ${TABLE} "${table}")
message("written to ${TABLE}")
