# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows programs, cross-built on Debian with MinGW-w64 (scripts/windows): their icon and
# version information, tarnwick-lr.exe without a console, the Design module under the name its
# loader looks for, and the files the installer and the zip hold, which
# `cmake --install <build> --component windows` gathers into one folder.
set(TARNWICK_RENDER_SVG "" CACHE FILEPATH
    "render_svg built for the build machine, which draws the program's icon")
if(NOT EXISTS "${TARNWICK_RENDER_SVG}")
    message(FATAL_ERROR "A Windows build draws its icon with render_svg built for the build "
        "machine: set TARNWICK_RENDER_SVG to it (scripts/windows does)")
endif()

set(windows_source ${PROJECT_SOURCE_DIR}/packaging/windows)
set(windows_binary ${PROJECT_BINARY_DIR}/windows)

set_target_properties(tarnwick-lr PROPERTIES WIN32_EXECUTABLE ON)
# Plugins on Windows have no "lib" in front of their name; the copies of the module beside the
# test programs, made later, follow the variable.
set_target_properties(tarnwick_design PROPERTIES PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")
# Qt puts every program and DLL of a Windows build in one folder (CMAKE_RUNTIME_OUTPUT_DIRECTORY);
# the module goes there too, beside the programs that load it.
set_target_properties(tarnwick_design PROPERTIES LIBRARY_OUTPUT_DIRECTORY
    ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

set(program_icon_svg ${PROJECT_SOURCE_DIR}/resources/icons/tarnwick-lr.svg)
set(TARNWICK_ICO ${windows_binary}/tarnwick-lr.ico)
add_custom_command(OUTPUT ${TARNWICK_ICO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_binary}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${TARNWICK_RENDER_SVG} ${program_icon_svg} ${TARNWICK_ICO} 16,24,32,48,64,256
    DEPENDS ${program_icon_svg}
    COMMENT "Drawing the program's icon"
    VERBATIM)
add_custom_target(windows_icon DEPENDS ${TARNWICK_ICO})

# Version information, and the icon for the two programs, in each file's resources.
function(tarnwick_windows_resources target file_name description file_type)
    set(TARNWICK_FILE_NAME ${file_name})
    set(TARNWICK_FILE_DESCRIPTION ${description})
    set(TARNWICK_FILE_TYPE ${file_type})
    set(rc ${windows_binary}/${target}.rc)
    if(file_type STREQUAL "VFT_APP")
        set(TARNWICK_ICON_LINE "IDI_ICON1 ICON \"${TARNWICK_ICO}\"")
        add_dependencies(${target} windows_icon)
        set_source_files_properties(${rc} TARGET_DIRECTORY ${target}
            PROPERTIES OBJECT_DEPENDS ${TARNWICK_ICO})
    else()
        set(TARNWICK_ICON_LINE "")
    endif()
    configure_file(${windows_source}/version.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
tarnwick_windows_resources(tarnwick-lr tarnwick-lr.exe "Tarnwick LR" VFT_APP)
tarnwick_windows_resources(tarnwick-calc tarnwick-calc.exe "Tarnwick LR command line" VFT_APP)
tarnwick_windows_resources(tarnwick_design tarnwick-design.dll "Tarnwick LR Design window"
    VFT_DLL)

# One folder with the programs, the module and, from runtime-files.txt, the DLLs and plugins
# they load: Qt's from Qt's prefix, the compiler's runtime from where the compiler finds it.
install(TARGETS tarnwick-lr tarnwick-calc RUNTIME DESTINATION . COMPONENT windows)
install(TARGETS tarnwick_design LIBRARY DESTINATION . COMPONENT windows)
install(FILES ${TARNWICK_ICO} DESTINATION . COMPONENT windows)
file(STRINGS ${windows_source}/runtime-files.txt runtime_files REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${windows_source}/runtime-files.txt)
foreach(runtime_file IN LISTS runtime_files)
    get_filename_component(folder ${runtime_file} DIRECTORY)
    if(folder)
        set(found ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${runtime_file})
    elseif(runtime_file MATCHES "^Qt6")
        set(found ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/${runtime_file})
    else()
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_file}
            OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
        message(FATAL_ERROR "runtime-files.txt names ${runtime_file}, which is not at '${found}'")
    endif()
    install(FILES ${found} DESTINATION ./${folder} COMPONENT windows)
endforeach()
