# The firmware's screens as a library, for the firmware itself and for the
# host program that draws the same screens to compare against it.

add_library(firmware_screens STATIC
    ${CMAKE_CURRENT_LIST_DIR}/test_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/minimal_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/epaper_sequence.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stream_bus.cpp)
target_include_directories(firmware_screens PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(firmware_screens
    PUBLIC monopanel::low_level_render monopanel::fonts monopanel::panel
    PRIVATE monopanel_warnings)
monopanel_add_bitmap(TARGET firmware_screens NAME bell SOURCE ${CMAKE_CURRENT_LIST_DIR}/bell.pbm)
