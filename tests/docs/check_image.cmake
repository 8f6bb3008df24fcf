# Checks that a committed image is what its tool draws now, pixel by pixel:
#
#   cmake -DCOMMITTED=<image under the source tree> -DCOMPARE=<same_image_files>
#         -DWORK_DIR=<scratch folder> -P check_image.cmake -- TOOL ARGS...
#
# In ARGS, @OUTPUT@ is replaced by a file in a fresh folder of its own named
# like the committed image, and @OUTPUT_DIR@ by that folder; the tool must
# write the image there.

set(command)
set(after_separator FALSE)
foreach(i RANGE 1 ${CMAKE_ARGC})
    if(i EQUAL CMAKE_ARGC)
        break()
    endif()
    set(argument "${CMAKE_ARGV${i}}")
    if(after_separator)
        list(APPEND command "${argument}")
    elseif(argument STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()
if(NOT command)
    message(FATAL_ERROR "no tool given after --")
endif()

# A folder of its own, so that runs side by side never share a file.
string(RANDOM LENGTH 12 suffix)
get_filename_component(name "${COMMITTED}" NAME)
set(output_dir "${WORK_DIR}/${suffix}")
set(output "${output_dir}/${name}")
file(REMOVE_RECURSE "${output_dir}")
file(MAKE_DIRECTORY "${output_dir}")
list(TRANSFORM command REPLACE "@OUTPUT@" "${output}")
list(TRANSFORM command REPLACE "@OUTPUT_DIR@" "${output_dir}")

execute_process(COMMAND ${command} RESULT_VARIABLE drawn OUTPUT_QUIET)
if(NOT drawn EQUAL 0)
    list(JOIN command " " line)
    message(FATAL_ERROR "the tool failed (${drawn}): ${line}")
endif()
execute_process(COMMAND "${COMPARE}" "${COMMITTED}" "${output}" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
    list(JOIN command " " line)
    message(FATAL_ERROR "${COMMITTED} is not what this draws now: ${line}\n"
        "The new drawing is kept in ${output}.")
endif()
file(REMOVE_RECURSE "${output_dir}")
