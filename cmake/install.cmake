# Installs the drawing library: the three static libraries
# (libmonopanel_low_level_render.a, libmonopanel_fonts.a, libmonopanel_panel.a),
# their headers under include/monopanel/renderer/, fonts/ and panel/, a CMake
# package (find_package(monopanel)) and a pkg-config file. Nothing of that
# needs SFML, so a firmware build can install the library with the host
# switched off. With the host, the panel emulator
# library (the package's emulator component) and the emulator and panel_view
# programs are installed too.

# A project that takes the library by add_subdirectory usually ships its own
# files only; it can switch the rules on.
option(MONOPANEL_INSTALL "Add the rules that install the library" ${MONOPANEL_TOP_LEVEL})
if(NOT MONOPANEL_INSTALL)
    return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(MONOPANEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/monopanel)

# The headers go where the targets' install include directories say:
# include/monopanel/, with include/ beside it for the prefixed form.
install(TARGETS low_level_render panel
    EXPORT monopanelTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    FILE_SET HEADERS DESTINATION include/monopanel)
# The fonts' headers generated from the glyph sources go beside them.
install(TARGETS fonts
    EXPORT monopanelTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    FILE_SET HEADERS DESTINATION include/monopanel
    FILE_SET generated_headers DESTINATION include/monopanel)

# The generators behind monopanel_add_font and monopanel_add_bitmap: programs
# the build runs, not for a user's PATH. Built for another machine they could
# not run where the package is used, so a cross build leaves them out.
if(NOT CMAKE_CROSSCOMPILING)
    install(TARGETS font_compiler embed_pbm
        EXPORT monopanelTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/monopanel)
endif()

install(EXPORT monopanelTargets
    NAMESPACE monopanel::
    DESTINATION ${MONOPANEL_CMAKE_DIR})
# The same targets from the build tree, for a project pointed at it with
# monopanel_DIR=<this build folder> (no install needed).
export(EXPORT monopanelTargets NAMESPACE monopanel::
    FILE ${PROJECT_BINARY_DIR}/monopanelTargets.cmake)

# The emulator component has its own export file, which the package's
# config reads (and finds SFML for) only when the component is asked for.
if(TARGET panel_emulator)
    install(TARGETS panel_emulator emulator_core panel_frames png_writer panel_terminal panel_window
        controller_models
        EXPORT monopanelEmulatorTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION include/monopanel)
    install(EXPORT monopanelEmulatorTargets
        NAMESPACE monopanel::
        DESTINATION ${MONOPANEL_CMAKE_DIR})
    export(EXPORT monopanelEmulatorTargets NAMESPACE monopanel::
        FILE ${PROJECT_BINARY_DIR}/monopanelEmulatorTargets.cmake)
    foreach(program emulator panel_view)
        if(TARGET ${program})
            install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
        endif()
    endforeach()
endif()

configure_package_config_file(
    ${CMAKE_CURRENT_LIST_DIR}/monopanelConfig.cmake.in
    ${PROJECT_BINARY_DIR}/monopanelConfig.cmake
    INSTALL_DESTINATION ${MONOPANEL_CMAKE_DIR})
# Before 1.0 a minor release may change the interface.
write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/monopanelConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMinorVersion)
# The build tree's package needs the functions beside its config too.
foreach(file monopanel_functions.cmake monopanel_golden_test.cmake monopanel_golden_run.cmake)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${PROJECT_BINARY_DIR}/${file} COPYONLY)
endforeach()
install(FILES
    ${PROJECT_BINARY_DIR}/monopanelConfig.cmake
    ${PROJECT_BINARY_DIR}/monopanelConfigVersion.cmake
    ${CMAKE_CURRENT_LIST_DIR}/monopanel_functions.cmake
    ${CMAKE_CURRENT_LIST_DIR}/monopanel_golden_test.cmake
    ${CMAKE_CURRENT_LIST_DIR}/monopanel_golden_run.cmake
    DESTINATION ${MONOPANEL_CMAKE_DIR})

# pkg-config. The prefix is taken when installing, not when configuring, so
# that `cmake --install <dir> --prefix <elsewhere>` writes a file that points
# at where the library really went. The first pass fills in everything else
# and leaves @MONOPANEL_PC_PREFIX@ for the second.
set(MONOPANEL_PC_PREFIX "@MONOPANEL_PC_PREFIX@")
foreach(kind LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
        set(MONOPANEL_PC_${kind} "${CMAKE_INSTALL_${kind}}")
    else()
        set(MONOPANEL_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
    endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/monopanel.pc.in
    ${PROJECT_BINARY_DIR}/monopanel.pc.in @ONLY)
install(CODE "
    set(MONOPANEL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${PROJECT_BINARY_DIR}/monopanel.pc.in\" \"${PROJECT_BINARY_DIR}/monopanel.pc\" @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/monopanel.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
