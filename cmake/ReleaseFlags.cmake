# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening for the optimised build that is packaged, and no folder names in what the
# compiler writes, so that checkouts in different folders build the same programs.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # Debug builds keep the full paths, for the debugger.
    add_compile_options("$<$<CONFIG:Release>:-fstack-protector-strong;-D_FORTIFY_SOURCE=2;\
-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=;-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>")
    # At link time the flag brings in the stack protector's library where it is one (MinGW).
    add_link_options("$<$<CONFIG:Release>:-fstack-protector-strong>")
    if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
        add_link_options("$<$<CONFIG:Release>:LINKER:-z,relro,-z,now>")
    endif()
endif()
