# Shows that frame_compare does not pass a frame that differs: has it flip
# the four pixels (80..83, 130) of a frame the target sent and expects it to
# fail naming them.
#
#   cmake -DFRAME=<target output of test_screen> -DCOMPARE=<frame_compare>
#         -P compare_catches_difference.cmake

execute_process(COMMAND ${COMPARE} --flip 80,130 --flip 81,130 --flip 82,130 --flip 83,130
    test_screen ${FRAME} RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "frame_compare passed a frame with four flipped pixels")
endif()
foreach(expected "4 pixels differ" "(80, 130)" "(83, 130)" "X")
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "frame_compare did not say \"${expected}\":\n${output}")
    endif()
endforeach()
