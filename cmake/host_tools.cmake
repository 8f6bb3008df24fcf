# Makes the build-time generators available as monopanel::font_compiler and
# monopanel::embed_pbm, executables that always run on the build machine.
#
# In a native build they are ordinary targets of this build. In a cross build
# they come either from MONOPANEL_HOST_TOOLS_DIR (a folder holding both,
# e.g. `bin/` of an installed cmake/host_tools build) or, by default, from a
# nested build of cmake/host_tools with the build machine's compiler.
#
# Build rules reach them through MONOPANEL_FONT_COMPILER and
# MONOPANEL_EMBED_PBM (cmake/monopanel_functions.cmake), whose defaults are
# these two names.

if(TARGET monopanel::font_compiler)
    return()
endif()

set(monopanel_host_tools font_compiler embed_pbm)

if(NOT CMAKE_CROSSCOMPILING)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/host_tools ${PROJECT_BINARY_DIR}/host_tools)
    foreach(tool IN LISTS monopanel_host_tools)
        add_executable(monopanel::${tool} ALIAS ${tool})
    endforeach()
    return()
endif()

set(MONOPANEL_HOST_TOOLS_DIR "" CACHE PATH
    "Folder with font_compiler and embed_pbm built for the build machine; empty builds them")
set(MONOPANEL_HOST_CXX_COMPILER "" CACHE FILEPATH
    "C++ compiler for the build-time generators in a cross build; empty takes the machine's default")

if(MONOPANEL_HOST_TOOLS_DIR)
    set(tools_dir ${MONOPANEL_HOST_TOOLS_DIR})
    foreach(tool IN LISTS monopanel_host_tools)
        if(NOT EXISTS ${tools_dir}/${tool})
            message(FATAL_ERROR "MONOPANEL_HOST_TOOLS_DIR: ${tools_dir}/${tool} does not exist")
        endif()
    endforeach()
else()
    include(ExternalProject)
    set(tools_build ${PROJECT_BINARY_DIR}/host_tools)
    set(tools_dir ${tools_build}/bin)
    set(host_args -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=${tools_build})
    if(MONOPANEL_HOST_CXX_COMPILER)
        list(APPEND host_args -DCMAKE_CXX_COMPILER=${MONOPANEL_HOST_CXX_COMPILER})
    endif()
    set(byproducts)
    foreach(tool IN LISTS monopanel_host_tools)
        list(APPEND byproducts ${tools_dir}/${tool})
    endforeach()
    # No toolchain file reaches the nested project, so it builds for the
    # build machine. BUILD_ALWAYS lets an edit of a generator take effect;
    # the nested build itself leaves unchanged tools alone.
    ExternalProject_Add(monopanel_host_tools
        SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/host_tools
        BINARY_DIR ${tools_build}/build
        PREFIX ${tools_build}/prefix
        CMAKE_ARGS ${host_args}
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${byproducts})
endif()

foreach(tool IN LISTS monopanel_host_tools)
    add_executable(monopanel::${tool} IMPORTED GLOBAL)
    set_target_properties(monopanel::${tool} PROPERTIES IMPORTED_LOCATION ${tools_dir}/${tool})
    if(TARGET monopanel_host_tools)
        add_dependencies(monopanel::${tool} monopanel_host_tools)
    endif()
endforeach()
