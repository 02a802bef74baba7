# SPDX-License-Identifier: GPL-3.0-or-later
# The version and its date live in the project() call and TARNWICK_RELEASE_DATE. The README and
# the changelog cannot be generated from them, so the configure step stops when they disagree.
# The About window shows the text of its design, which names the version it was drawn for.
set(readme ${PROJECT_SOURCE_DIR}/README.md)
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme} ${changelog})

string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" date_parts
    "${TARNWICK_RELEASE_DATE}")
if(NOT date_parts)
    message(FATAL_ERROR "TARNWICK_RELEASE_DATE '${TARNWICK_RELEASE_DATE}' is not YYYY-MM-DD")
endif()
set(release_year ${CMAKE_MATCH_1})
math(EXPR release_month "${CMAKE_MATCH_2}")
math(EXPR release_day "${CMAKE_MATCH_3}")
set(month_names January February March April May June July August September October November
    December)
math(EXPR month_index "${release_month} - 1")
list(GET month_names ${month_index} release_month_name)

# Package names carry the Debian release they were built on: tarnwick-lr_1.4.0~deb12_.
file(STRINGS ${readme} readme_packages REGEX "tarnwick-lr_[^_*]*_")
foreach(line IN LISTS readme_packages)
    string(REGEX MATCHALL "tarnwick-lr_[^_*]*_" names "${line}")
    foreach(name IN LISTS names)
        if(NOT name MATCHES "^tarnwick-lr_${PROJECT_VERSION}~deb[0-9]+_$")
            message(FATAL_ERROR "README.md names the package ${name}, "
                "not tarnwick-lr_${PROJECT_VERSION}~debN_")
        endif()
    endforeach()
endforeach()

# The package's changelog starts with this version, dated on its release day.
file(STRINGS ${changelog} changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^tarnwick-lr \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog starts with '${changelog_head}', "
        "not version ${PROJECT_VERSION}")
endif()
string(SUBSTRING ${release_month_name} 0 3 month_abbreviation)
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^ -- ")
        if(NOT line MATCHES ", ${release_day} ${month_abbreviation} ${release_year} ")
            message(FATAL_ERROR "packaging/changelog's first entry is signed '${line}', "
                "not on ${TARNWICK_RELEASE_DATE}")
        endif()
        break()
    endif()
endforeach()
