# Reads the symbols of the static libraries and fails on anything a firmware
# image must not get from them:
#
#   cmake -DNM=<nm> -DLIBRARIES=<a.a;b.a> -P library_symbols.cmake

set(forbidden
    "_GLOBAL__sub_I_"            # a start-up constructor
    "__cxa_atexit"               # a destructor registered at start-up
    "_Znw[mj]" "_Zna[mj]"        # operator new
    "malloc" "calloc" "realloc"
    "__cxa_allocate_exception" "__cxa_throw")
list(JOIN forbidden "|" forbidden_pattern)

set(faults "")
foreach(library IN LISTS LIBRARIES)
    execute_process(COMMAND ${NM} -A ${library} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR symbols STREQUAL "")
        message(FATAL_ERROR "cannot read the symbols of ${library}")
    endif()
    string(REPLACE "\n" ";" lines "${symbols}")
    set(font_objects "")
    foreach(line IN LISTS lines)
        if(line MATCHES " [A-Za-z] (${forbidden_pattern})")
            string(APPEND faults "  ${line}\n")
        endif()
        # member: address type name; a font object defined in a member.
        if(line MATCHES "^[^:]*:([^:]+):[0-9a-f]* [A-Z] font_[A-Za-z0-9_]+_obj$")
            list(APPEND font_objects ${CMAKE_MATCH_1})
        endif()
    endforeach()
    list(LENGTH font_objects defined)
    list(REMOVE_DUPLICATES font_objects)
    list(LENGTH font_objects members)
    if(NOT defined EQUAL members)
        string(APPEND faults "  ${library}: ${defined} fonts in ${members} object files; one each\n")
    endif()
endforeach()

if(faults)
    message(FATAL_ERROR "the library has symbols a firmware image must not get:\n${faults}")
endif()
message(STATUS "no start-up code, heap or exceptions; one font per object file")
