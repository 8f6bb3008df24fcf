# The firmware's screens as a library, for the firmware itself and for the
# host program that draws the same screens to compare against it. The bell
# bitmap is embedded from bell.pbm by the build machine's embed_pbm.

set(firmware_dir ${CMAKE_CURRENT_LIST_DIR})
set(firmware_generated ${CMAKE_CURRENT_BINARY_DIR}/firmware_generated)
add_custom_command(
    OUTPUT ${firmware_generated}/bell.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${firmware_generated}
    COMMAND monopanel::embed_pbm --name bell --width 26 --height 19
            ${firmware_dir}/bell.pbm ${firmware_generated}/bell.h
    DEPENDS monopanel::embed_pbm ${firmware_dir}/bell.pbm
    COMMENT "Embedding examples/firmware/bell.pbm"
    VERBATIM)

add_library(firmware_screens STATIC
    ${firmware_dir}/test_screen.cpp
    ${firmware_dir}/minimal_screen.cpp
    ${firmware_generated}/bell.h)
target_include_directories(firmware_screens
    PUBLIC ${firmware_dir}
    PRIVATE ${firmware_generated})
target_link_libraries(firmware_screens
    PUBLIC monopanel::low_level_render monopanel::fonts
    PRIVATE monopanel_warnings)
