# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a test of the given build folder has no TIMEOUT, so that a hung test fails on its
# own instead of running until CI gives up.
# Usage: cmake -DBUILD_DIR=build/default -P cmake/CheckTestTimeouts.cmake
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} --show-only=json-v1
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
endif()
string(JSON test_count LENGTH "${listing}" tests)
set(untimed)
if(test_count GREATER 0)
    math(EXPR last "${test_count} - 1")
    foreach(index RANGE ${last})
        string(JSON name GET "${listing}" tests ${index} name)
        string(JSON properties ERROR_VARIABLE no_properties GET "${listing}" tests ${index} properties)
        if(no_properties OR NOT properties MATCHES "\"name\" *: *\"TIMEOUT\"")
            list(APPEND untimed "${name}")
        endif()
    endforeach()
endif()
if(untimed)
    list(JOIN untimed "\n  " untimed_lines)
    message(FATAL_ERROR "These tests have no TIMEOUT:\n  ${untimed_lines}")
endif()
