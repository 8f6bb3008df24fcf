# The PNG writer and the frame-to-picture path need only zlib: the host
# library and the documentation tools both use them, and the tools are built
# even without the host.
if(NOT TARGET png_writer)
    find_package(ZLIB REQUIRED)
    monopanel_library(png_writer EXPORT_NAME png
        SOURCES ${PROJECT_SOURCE_DIR}/emulator/frames/png_writer.cpp
            ${PROJECT_SOURCE_DIR}/emulator/frames/frame_picture.cpp
        HEADERS ${PROJECT_SOURCE_DIR}/emulator/frames/png_writer.h
            ${PROJECT_SOURCE_DIR}/emulator/frames/frame_picture.h
            ${PROJECT_SOURCE_DIR}/emulator/frames/panel_color.h
        PUBLIC ZLIB::ZLIB low_level_render)
endif()
