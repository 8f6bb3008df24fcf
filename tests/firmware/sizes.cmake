# Measures the firmware images, and in the e-paper ones each panel driver's
# share, and checks that they carry nothing a small firmware should not pay
# for:
#
#   cmake -DSIZE=<arm-none-eabi-size> -DNM=<arm-none-eabi-nm> -DIMAGES=<folder>
#         -DTABLE=<markdown file to write> -P sizes.cmake
#
# Any image fails the check if it holds a start-up constructor, the heap
# (malloc, operator new) or any part of exception handling (unwind tables, the
# personality routines, the unwinder, __cxa_*); the minimal image (clear, a
# line, a rectangle, one string in one font) also fails if it holds a second
# font's glyph table. The full image and the dashboard image
# (-DDASHBOARD=<elf>) fail if they link 64-bit division or conversion,
# double-precision or maths library routines.

function(run_tool output)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " line)
        message(FATAL_ERROR "failed (${result}): ${line}\n${text}")
    endif()
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

set(table "| Image | text | data | bss |\n|---|---:|---:|---:|\n")
foreach(image minimal_screen test_screen epaper_ssd1683 epaper_uc8176)
    set(elf ${IMAGES}/${image}.elf)
    run_tool(berkeley ${SIZE} ${elf})
    string(REGEX MATCH "\n *([0-9]+)[ \t]+([0-9]+)[ \t]+([0-9]+)" row "${berkeley}")
    if(NOT row)
        message(FATAL_ERROR "cannot read the sizes of ${elf}:\n${berkeley}")
    endif()
    string(APPEND table "| ${image}.elf | ${CMAKE_MATCH_1} | ${CMAKE_MATCH_2} | ${CMAKE_MATCH_3} |\n")
endforeach()

# A driver's flash: the code and tables of the panel library that its image
# links (the shared driver, the window arithmetic and the controller's
# sequences); its RAM: the driver object, which the image keeps as `panel`.
# The caller's 15000-byte last-frame buffer comes on top.
string(APPEND table "\n| Driver | flash | RAM |\n|---|---:|---:|\n")
foreach(controller ssd1683 uc8176)
    run_tool(symbols ${NM} -S -C ${IMAGES}/epaper_${controller}.elf)
    string(REPLACE "\n" ";" symbols "${symbols}")
    set(flash 0)
    set(ram "")
    foreach(entry IN LISTS symbols)
        if(NOT entry MATCHES "^[0-9a-fA-F]+ ([0-9a-fA-F]+) ([A-Za-z]) (.*)$")
            continue()
        endif()
        set(size_hex ${CMAKE_MATCH_1})
        set(kind ${CMAKE_MATCH_2})
        set(name "${CMAKE_MATCH_3}")
        math(EXPR size "0x${size_hex}")
        if(name MATCHES "^monopanel::(EpaperPanel::|epaper::|clip_to_bytes|changed_window)")
            math(EXPR flash "${flash} + ${size}")
        elseif(name STREQUAL "(anonymous namespace)::panel")
            set(ram ${size})
        endif()
    endforeach()
    if(flash EQUAL 0 OR ram STREQUAL "")
        message(FATAL_ERROR "cannot find the ${controller} driver in ${IMAGES}/epaper_${controller}.elf")
    endif()
    string(APPEND table "| `${controller}` | ${flash} | ${ram} |\n")
endforeach()
message("${table}")
file(WRITE ${TABLE} "${table}")

# Faults of one image: the heap, start-up constructors and exception handling
# in any image, and more than one glyph table where the image draws with one.
function(check_image elf max_fonts faults_out)
    set(faults "")
    run_tool(symbols ${NM} ${elf})
    string(REPLACE "\n" ";" symbols "${symbols}")
    set(font_tables "")
    foreach(entry IN LISTS symbols)
        string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${entry}")
        # A font's tables, font_<name>, plain or in the library's namespace.
        if(name MATCHES "^(_ZN9monopanel[0-9]+)?font_[A-Za-z0-9_]+E?$" AND NOT name MATCHES "_objE?$")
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
    if(max_fonts GREATER 0 AND font_count GREATER max_fonts)
        list(JOIN font_tables ", " names)
        list(APPEND faults "holds ${font_count} glyph tables where it draws with ${max_fonts}: ${names}")
    endif()
    run_tool(sections ${SIZE} -A ${elf})
    if(sections MATCHES "\n\\.ARM\\.extab +([0-9]+)" AND NOT CMAKE_MATCH_1 EQUAL 0)
        list(APPEND faults "has ${CMAKE_MATCH_1} bytes of exception tables (.ARM.extab)")
    endif()
    set(${faults_out} "${faults}" PARENT_SCOPE)
endfunction()

# The drawing code runs on a core with a single-precision FPU and no 64-bit
# divide: an image that draws links no 64-bit division, no conversion between
# 64-bit integers and floating point, no double-precision routine and no
# maths library function.
function(check_arithmetic elf faults_out)
    set(faults "")
    run_tool(symbols ${NM} ${elf})
    string(REPLACE "\n" ";" symbols "${symbols}")
    foreach(entry IN LISTS symbols)
        string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${entry}")
        if(name MATCHES "^__aeabi_(u?ldivmod|u?l2f|u?l2d|f2u?lz|d2u?lz|d[a-z0-9]+|[a-z0-9]+2d)$"
                OR name MATCHES "^__(u|)(div|mod|divmod)di[34]$"
                OR name MATCHES "^__[a-z]+df[23]$"
                OR name MATCHES "^__float(un)?(di[sd]f|sidf)$"
                OR name MATCHES "^__fix(uns)?([sd]fdi|dfsi)$"
                OR name MATCHES "^(atan2|atan|sin|cos|tan|sqrt|floor|ceil|fmod)f?$")
            list(APPEND faults "holds ${name}")
        endif()
    endforeach()
    set(${faults_out} "${faults}" PARENT_SCOPE)
endfunction()

check_image(${IMAGES}/minimal_screen.elf 1 minimal_faults)
check_arithmetic(${IMAGES}/test_screen.elf screen_arithmetic)
list(APPEND full_faults_extra ${screen_arithmetic})
check_arithmetic(${DASHBOARD} dashboard_faults)
check_image(${IMAGES}/test_screen.elf 0 full_faults)
check_image(${IMAGES}/epaper_ssd1683.elf 1 ssd1683_faults)
check_image(${IMAGES}/epaper_uc8176.elf 1 uc8176_faults)
foreach(controller ssd1683 uc8176)
    check_arithmetic(${IMAGES}/epaper_${controller}.elf arithmetic)
    list(APPEND ${controller}_faults ${arithmetic})
endforeach()
set(report "")
foreach(controller ssd1683 uc8176)
    if(${controller}_faults)
        list(JOIN ${controller}_faults "\n  " text)
        string(APPEND report "the e-paper image ${IMAGES}/epaper_${controller}.elf:\n  ${text}\n")
    endif()
endforeach()
if(minimal_faults)
    list(JOIN minimal_faults "\n  " text)
    string(APPEND report "the minimal image ${IMAGES}/minimal_screen.elf:\n  ${text}\n")
endif()
list(APPEND full_faults ${full_faults_extra})
if(full_faults)
    list(JOIN full_faults "\n  " text)
    string(APPEND report "the full image ${IMAGES}/test_screen.elf:\n  ${text}\n")
endif()
if(dashboard_faults)
    list(JOIN dashboard_faults "\n  " text)
    string(APPEND report "the dashboard image ${DASHBOARD}:\n  ${text}\n")
endif()
if(report)
    message(FATAL_ERROR "${report}")
endif()
message("every image is free of the heap, start-up constructors and exception handling; "
        "the minimal and e-paper ones hold one font; the full, dashboard and e-paper ones link no "
        "64-bit division, 64-bit conversion, double-precision or maths library routine")
