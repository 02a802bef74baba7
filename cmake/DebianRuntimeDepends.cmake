# SPDX-License-Identifier: GPL-3.0-or-later
# The packages the programs load at run time, which dpkg-shlibdeps cannot find from the linked
# libraries: the SVG icon engine (a Qt plugin) and the fonts the windows are laid out for.
# The plugin's package differs between releases (libqt6svg6 on Debian 12, qt6-svg-plugins on
# Debian 13), so it is found from the package that owns the plugin file on the machine that
# builds. Where that is the SVG library's own package, which dpkg-shlibdeps names already, a
# later release may have moved the plugin out of it: the package then asks for qt6-svg-plugins
# unless the library is still of this Qt's minor version.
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
    tarnwick_debian_owner(${plugin} plugin_owner)
    message(STATUS "The SVG icon engine ${plugin} is in ${plugin_owner}")
    get_target_property(svg_library Qt6::Svg LOCATION)
    tarnwick_debian_owner(${svg_library} library_owner)
    if(plugin_owner STREQUAL library_owner)
        math(EXPR next_minor "${Qt6_VERSION_MINOR} + 1")
        set(icon_engine
            "qt6-svg-plugins | ${plugin_owner} (<< ${Qt6_VERSION_MAJOR}.${next_minor}~)")
    else()
        set(icon_engine ${plugin_owner})
    endif()
    set(${out_var} "${icon_engine}" fonts-liberation PARENT_SCOPE)
endfunction()

# The installed package that holds `file`.
function(tarnwick_debian_owner file out_var)
    # The library's link may be the name the package holds or point at it.
    get_filename_component(real ${file} REALPATH)
    execute_process(COMMAND ${TARNWICK_DPKG_QUERY} --search ${real}
        OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
    # "package:arch: path"
    if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)")
        message(FATAL_ERROR "No installed package holds ${real}")
    endif()
    set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The Debian release that builds, as its major version: 12 for Debian 12. The package's version
# names it, since a package built on one release depends on that release's packages.
function(tarnwick_debian_release out_var)
    file(STRINGS /etc/debian_version debian_version LIMIT_COUNT 1)
    if(NOT debian_version MATCHES "^([0-9]+)")
        message(FATAL_ERROR "/etc/debian_version says '${debian_version}', not a release number")
    endif()
    set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
