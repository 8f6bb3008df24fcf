# Shows that frame_compare does not pass a frame that differs: flips the four
# pixels (80..83, 130) in a frame the target sent and expects frame_compare
# to fail naming them.
#
#   cmake -DFRAME=<target output of test_screen> -DCOMPARE=<frame_compare>
#         -DWORK=<scratch file> -P compare_catches_difference.cmake

file(STRINGS ${FRAME} lines)
# Line 0 is the header, line 1 + y holds row y, two digits a byte; digit 20
# is the high half of byte 10, pixels 80 to 83.
list(GET lines 131 row)
string(SUBSTRING "${row}" 20 1 digit)
math(EXPR flipped "15 - 0x${digit}" OUTPUT_FORMAT HEXADECIMAL)
string(SUBSTRING "${flipped}" 2 1 flipped)
string(TOUPPER "${flipped}" flipped)
string(SUBSTRING "${row}" 0 20 head)
string(SUBSTRING "${row}" 21 -1 tail)
list(REMOVE_AT lines 131)
list(INSERT lines 131 "${head}${flipped}${tail}")
list(JOIN lines "\n" text)
file(WRITE ${WORK} "${text}\n")

execute_process(COMMAND ${COMPARE} test_screen ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "frame_compare passed a frame with four flipped pixels")
endif()
foreach(expected "4 pixels differ" "(80, 130)" "(83, 130)" "X")
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "frame_compare did not say \"${expected}\":\n${output}")
    endif()
endforeach()
