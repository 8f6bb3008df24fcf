# monopanel_library(<target> EXPORT_NAME <name> [SOURCES ...] [HEADERS ...]
#                   [PUBLIC ...] [PRIVATE ...])
#
# Sets up one of the project's static libraries the one way they all are:
# the headers attached to the target as a file set (installed under
# include/monopanel/ with their folders), C++17, the project's warnings on
# its own sources only, the file libmonopanel_<name>.a, and the alias
# monopanel::<name> that programs link in this tree as they do installed.
# Consumers include either "renderer/low_level_render.h" or
# <monopanel/renderer/low_level_render.h>, in the build tree and installed.

include_guard(GLOBAL)

# A folder whose monopanel/ is the source tree, for the second form of
# include in the build tree.
set(MONOPANEL_PREFIXED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/monopanel_include)
if(NOT EXISTS ${MONOPANEL_PREFIXED_INCLUDE_DIR}/monopanel)
    file(MAKE_DIRECTORY ${MONOPANEL_PREFIXED_INCLUDE_DIR})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR} ${MONOPANEL_PREFIXED_INCLUDE_DIR}/monopanel SYMBOLIC)
endif()

function(monopanel_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXPORT_NAME" "SOURCES;HEADERS;PUBLIC;PRIVATE")
    if(NOT arg_EXPORT_NAME)
        message(FATAL_ERROR "monopanel_library(${target}) needs EXPORT_NAME")
    endif()
    if(arg_SOURCES)
        add_library(${target} STATIC ${arg_SOURCES})
    else()
        add_library(${target} INTERFACE)
    endif()
    if(arg_SOURCES)
        set(scope PUBLIC)
    else()
        set(scope INTERFACE)
    endif()
    target_sources(${target} ${scope}
        FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${arg_HEADERS})
    target_include_directories(${target} ${scope}
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${MONOPANEL_PREFIXED_INCLUDE_DIR}>
        $<INSTALL_INTERFACE:include/monopanel>
        $<INSTALL_INTERFACE:include>)
    target_compile_features(${target} ${scope} cxx_std_17)
    if(arg_SOURCES)
        target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
        # The warning and sanitizer flags as compile options of this target
        # alone: linking monopanel_warnings would put it into the exported
        # interface, which a build-tree export cannot carry.
        target_compile_options(${target} PRIVATE
            $<TARGET_PROPERTY:monopanel_warnings,INTERFACE_COMPILE_OPTIONS>)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME monopanel_${arg_EXPORT_NAME})
    else()
        target_link_libraries(${target} INTERFACE ${arg_PUBLIC})
    endif()
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${arg_EXPORT_NAME})
    if(NOT TARGET monopanel::${arg_EXPORT_NAME})
        add_library(monopanel::${arg_EXPORT_NAME} ALIAS ${target})
    endif()
endfunction()
