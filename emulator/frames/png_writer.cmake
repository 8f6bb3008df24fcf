# The PNG writer needs only zlib: the host library and the documentation tools
# both use it, and the tools are built even without the host.
if(NOT TARGET png_writer)
    find_package(ZLIB REQUIRED)
    add_library(png_writer STATIC ${PROJECT_SOURCE_DIR}/emulator/frames/png_writer.cpp
        ${PROJECT_SOURCE_DIR}/emulator/frames/frame_picture.cpp)
    target_include_directories(png_writer PUBLIC
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:include>)
    target_compile_features(png_writer PUBLIC cxx_std_17)
    target_link_libraries(png_writer PUBLIC ZLIB::ZLIB PRIVATE $<BUILD_INTERFACE:monopanel_warnings>)
endif()
