# Measures the two firmware images and checks that the minimal one carries
# nothing a small firmware should not pay for:
#
#   cmake -DSIZE=<arm-none-eabi-size> -DNM=<arm-none-eabi-nm> -DIMAGES=<folder>
#         -DTABLE=<markdown file to write> -P sizes.cmake
#
# The minimal image (clear, a line, a rectangle, one string in one font)
# fails the check if it holds a second font's glyph table, a start-up
# constructor, the heap (malloc, operator new) or any part of exception
# handling (unwind tables, the personality routines, the unwinder, __cxa_*).

function(run_tool output)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " line)
        message(FATAL_ERROR "failed (${result}): ${line}\n${text}")
    endif()
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

set(table "| Image | text | data | bss |\n|---|---:|---:|---:|\n")
foreach(image minimal_screen test_screen)
    set(elf ${IMAGES}/${image}.elf)
    run_tool(berkeley ${SIZE} ${elf})
    string(REGEX MATCH "\n *([0-9]+)[ \t]+([0-9]+)[ \t]+([0-9]+)" row "${berkeley}")
    if(NOT row)
        message(FATAL_ERROR "cannot read the sizes of ${elf}:\n${berkeley}")
    endif()
    string(APPEND table "| ${image}.elf | ${CMAKE_MATCH_1} | ${CMAKE_MATCH_2} | ${CMAKE_MATCH_3} |\n")
endforeach()
message("${table}")
file(WRITE ${TABLE} "${table}")

set(faults "")
set(minimal ${IMAGES}/minimal_screen.elf)
run_tool(symbols ${NM} ${minimal})
string(REPLACE "\n" ";" symbols "${symbols}")

set(font_tables "")
foreach(entry IN LISTS symbols)
    string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${entry}")
    if(name MATCHES "^font_[A-Za-z0-9_]+$" AND NOT name MATCHES "_obj$")
        list(APPEND font_tables ${name})
    elseif(name MATCHES "^(malloc|_malloc_r|calloc|realloc|free|_free_r|_sbrk)$"
            OR name MATCHES "^_Zn[wa]"
            OR name MATCHES "^__cxa_"
            OR name MATCHES "^__gxx_personality"
            OR name MATCHES "^__aeabi_unwind_cpp_pr"
            OR name MATCHES "^_Unwind_"
            OR name MATCHES "^__gnu_unwind"
            OR name MATCHES "^_GLOBAL__sub_I_")
        list(APPEND faults "holds ${name}")
    endif()
endforeach()
list(LENGTH font_tables font_count)
if(font_count GREATER 1)
    list(JOIN font_tables ", " names)
    list(APPEND faults "holds ${font_count} glyph tables where it draws with one: ${names}")
endif()

run_tool(sections ${SIZE} -A ${minimal})
if(sections MATCHES "\n\\.ARM\\.extab +([0-9]+)" AND NOT CMAKE_MATCH_1 EQUAL 0)
    list(APPEND faults "has ${CMAKE_MATCH_1} bytes of exception tables (.ARM.extab)")
endif()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "the minimal image ${minimal}:\n  ${text}")
endif()
message("the minimal image holds one font, no heap, no start-up constructor and no exception handling")
