# A program's own fonts and pictures, compiled into it at build time by the
# same generators as the built-in ones.
#
#   monopanel_add_font(TARGET <target> NAME <name> SOURCE <file.font>)
#   monopanel_add_font(TARGET <target> NAME <name> SOURCE <file.bdf> [GLYPHS <list>])
#   monopanel_add_font(TARGET <target> NAME <name> SOURCE <file.ttf|.otf> SIZE <pixels>
#                      [GLYPHS <list>])
#       Compiles a glyph source (the format of the built-in fonts), a BDF
#       bitmap font, or a TrueType or OpenType font rasterised by FreeType at
#       SIZE pixels (on the build machine; the program never links FreeType)
#       into the constant tables font_<name> and the Font object
#       font_<name>_obj, which the target's code takes with
#       #include "<name>.h". GLYPHS picks the code points of an imported
#       font, e.g. "U+0020-U+007E U+00B0"; by default printable ASCII and
#       whichever of the built-in fonts' symbols the font has.
#
#   monopanel_add_bitmap(TARGET <target> NAME <name> SOURCE <file.pbm>)
#       Embeds a PBM picture (P1 or P4) as the packed 1-bpp constant <name>
#       with <name>_width and <name>_height, declared in "<name>.h". Black
#       pixels (PBM's 1) become set bits, so draw_bitmap paints them.
#
# The generators run on the build machine. They are named once, here, by
# MONOPANEL_FONT_COMPILER and MONOPANEL_EMBED_PBM: an executable target (by
# default monopanel::font_compiler and monopanel::embed_pbm, built in this tree
# or installed with the package) or a path to a program, which a cross build
# points at generators built for the host.

include_guard(GLOBAL)

set(MONOPANEL_FONT_COMPILER monopanel::font_compiler CACHE STRING
    "The glyph source compiler run at build time: an executable target or a program")
set(MONOPANEL_EMBED_PBM monopanel::embed_pbm CACHE STRING
    "The PBM embedder run at build time: an executable target or a program")

# The command line and dependency that run one generator: a target runs its
# own file and is built before the first use; a path runs as it is.
function(_monopanel_generator tool out_command out_depends)
    if(TARGET ${tool})
        get_target_property(real ${tool} ALIASED_TARGET)
        if(NOT real)
            set(real ${tool})
        endif()
        get_target_property(imported ${real} IMPORTED)
        set(${out_command} $<TARGET_FILE:${real}> PARENT_SCOPE)
        if(imported)
            set(${out_depends} $<TARGET_FILE:${real}> PARENT_SCOPE)
        else()
            set(${out_depends} ${real} PARENT_SCOPE)
        endif()
    elseif(tool MATCHES "::")
        # A package built for another machine ships no generators.
        message(FATAL_ERROR "the generator ${tool} is not available here; set "
            "MONOPANEL_FONT_COMPILER and MONOPANEL_EMBED_PBM to programs built for this machine")
    else()
        set(${out_command} ${tool} PARENT_SCOPE)
        set(${out_depends} ${tool} PARENT_SCOPE)
    endif()
endfunction()

# Checks the arguments every function takes and makes the absolute source
# path and the folder its generated files go to. NAME_PATTERN is what NAME
# may be.
function(_monopanel_arguments function_name target name source name_pattern out_source out_dir)
    if(NOT target OR NOT name OR NOT source)
        message(FATAL_ERROR "${function_name} needs TARGET, NAME and SOURCE")
    endif()
    if(NOT TARGET ${target})
        message(FATAL_ERROR "${function_name}: there is no target '${target}'")
    endif()
    if(NOT name MATCHES "${name_pattern}")
        message(FATAL_ERROR "${function_name}: NAME '${name}' cannot make a C++ name")
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        NORMALIZE OUTPUT_VARIABLE absolute)
    set(${out_source} ${absolute} PARENT_SCOPE)
    set(${out_dir} ${CMAKE_CURRENT_BINARY_DIR}/monopanel_generated/${target} PARENT_SCOPE)
endfunction()

# The rule that compiles one glyph source into HEADER, which defines the
# font's tables and object, and with OUTPUT a .cpp that includes it; the
# built-in fonts use it too. NAME is the C++ name; without it the font's own
# name.
function(_monopanel_compile_font)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "SOURCE;OUTPUT;HEADER;NAME;SIZE;GLYPHS;COMMENT" "")
    _monopanel_generator(${MONOPANEL_FONT_COMPILER} command depends)
    set(outputs ${arg_HEADER})
    set(options --header ${arg_HEADER})
    if(arg_SIZE)
        list(APPEND options --size ${arg_SIZE})
    endif()
    if(arg_GLYPHS)
        list(APPEND options --glyphs ${arg_GLYPHS})
    endif()
    if(arg_OUTPUT)
        list(APPEND outputs ${arg_OUTPUT})
        list(APPEND options --output ${arg_OUTPUT})
    endif()
    if(arg_NAME)
        list(APPEND options --name ${arg_NAME})
    endif()
    cmake_path(GET arg_HEADER PARENT_PATH dir)
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${command} ${options} ${arg_SOURCE}
        DEPENDS ${depends} ${arg_SOURCE}
        COMMENT "${arg_COMMENT}"
        VERBATIM)
endfunction()

# The rule that embeds one PBM picture into OUTPUT, a header declaring the
# constant NAME; the built-in picture uses it too, with OPTIONS of its own.
function(_monopanel_embed_bitmap)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "SOURCE;OUTPUT;NAME;COMMENT" "OPTIONS")
    _monopanel_generator(${MONOPANEL_EMBED_PBM} command depends)
    cmake_path(GET arg_OUTPUT PARENT_PATH dir)
    add_custom_command(
        OUTPUT ${arg_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${command} ${arg_OPTIONS} --name ${arg_NAME} ${arg_SOURCE} ${arg_OUTPUT}
        DEPENDS ${depends} ${arg_SOURCE}
        COMMENT "${arg_COMMENT}"
        VERBATIM)
endfunction()

function(monopanel_add_font)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;NAME;SOURCE;SIZE;GLYPHS" "")
    # The name follows "font_", so it may start with a digit, like 5x5.
    _monopanel_arguments(monopanel_add_font "${arg_TARGET}" "${arg_NAME}" "${arg_SOURCE}"
        "^[A-Za-z0-9_]+$" source dir)
    string(TOLOWER "${source}" lower)
    if(lower MATCHES "\\.(ttf|otf)$" AND NOT arg_SIZE)
        message(FATAL_ERROR "monopanel_add_font: ${arg_SOURCE} is a TrueType or OpenType font; "
            "give its SIZE in pixels")
    endif()
    if(arg_SIZE AND NOT lower MATCHES "\\.(ttf|otf)$")
        message(FATAL_ERROR "monopanel_add_font: SIZE is for TrueType and OpenType fonts")
    endif()
    if(arg_GLYPHS AND lower MATCHES "\\.font$")
        message(FATAL_ERROR "monopanel_add_font: GLYPHS is for imported fonts (.bdf, .ttf, .otf)")
    endif()
    _monopanel_compile_font(SOURCE ${source} NAME ${arg_NAME} SIZE "${arg_SIZE}"
        GLYPHS "${arg_GLYPHS}"
        OUTPUT ${dir}/${arg_NAME}.cpp HEADER ${dir}/${arg_NAME}.h
        COMMENT "Compiling the font ${arg_NAME} from ${arg_SOURCE}")
    target_sources(${arg_TARGET} PRIVATE ${dir}/${arg_NAME}.cpp ${dir}/${arg_NAME}.h)
    # The generated code includes "fonts/font.h" from the library.
    target_include_directories(${arg_TARGET} PUBLIC $<BUILD_INTERFACE:${dir}>
        $<TARGET_PROPERTY:monopanel::fonts,INTERFACE_INCLUDE_DIRECTORIES>)
endfunction()

function(monopanel_add_bitmap)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;NAME;SOURCE" "")
    _monopanel_arguments(monopanel_add_bitmap "${arg_TARGET}" "${arg_NAME}" "${arg_SOURCE}"
        "^[A-Za-z_][A-Za-z0-9_]*$" source dir)
    set(header ${dir}/${arg_NAME}.h)
    _monopanel_embed_bitmap(SOURCE ${source} NAME ${arg_NAME} OUTPUT ${header}
        COMMENT "Embedding the picture ${arg_NAME} from ${arg_SOURCE}")
    target_sources(${arg_TARGET} PRIVATE ${header})
    target_include_directories(${arg_TARGET} PUBLIC $<BUILD_INTERFACE:${dir}>)
endfunction()
