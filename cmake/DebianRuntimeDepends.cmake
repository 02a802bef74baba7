# SPDX-License-Identifier: GPL-3.0-or-later
# The packages the programs load at run time, which dpkg-shlibdeps cannot find from the linked
# libraries: the SVG icon engine (a Qt plugin) and the fonts the windows are laid out for.
# The plugin's package differs between releases (libqt6svg6 on Debian 12, qt6-svg-plugins on
# Debian 13), so it is the package that owns the plugin file on the machine that builds.
function(tarnwick_debian_runtime_depends out_var)
    find_program(TARNWICK_DPKG_QUERY dpkg-query)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL Linux OR NOT TARNWICK_DPKG_QUERY)
        set(${out_var} fonts-liberation PARENT_SCOPE)
        return()
    endif()
    # Qt keeps the plugin's CMake package beside its Gui module's, which does not load it itself.
    find_package(Qt6QSvgIconPlugin CONFIG QUIET PATHS ${Qt6Gui_DIR} NO_DEFAULT_PATH)
    if(NOT TARGET Qt6::QSvgIconPlugin)
        message(FATAL_ERROR "Qt's SVG icon engine is not installed (Qt6QSvgIconPlugin)")
    endif()
    get_target_property(plugin Qt6::QSvgIconPlugin LOCATION)
    execute_process(COMMAND ${TARNWICK_DPKG_QUERY} --search ${plugin}
        OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
    # "package:arch: path"
    if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)")
        message(FATAL_ERROR "No installed package holds Qt's SVG icon engine ${plugin}")
    endif()
    message(STATUS "The SVG icon engine ${plugin} is in ${CMAKE_MATCH_1}")
    set(${out_var} ${CMAKE_MATCH_1} fonts-liberation PARENT_SCOPE)
endfunction()
