# Compiler settings shared by every target of the project.
add_library(novu_compile_options INTERFACE)
target_compile_options(novu_compile_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
# GCC 12 reports -Wrestrict inside libstdc++'s std::string operator+ at -O2 and above, a
# false positive fixed in GCC 13 (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(novu_compile_options INTERFACE -Wno-restrict)
endif()

if(NOVU_SANITIZE STREQUAL "address")
    set(_novu_sanitize -fsanitize=address,undefined -fno-sanitize-recover=undefined
                       -fno-omit-frame-pointer)
elseif(NOVU_SANITIZE STREQUAL "fuzzer")
    # Every library carries the fuzzer's coverage; only the fuzz targets link its main().
    set(_novu_sanitize -fsanitize=address,undefined -fno-sanitize-recover=undefined
                       -fno-omit-frame-pointer)
    add_compile_options(-fsanitize=fuzzer-no-link)
elseif(NOVU_SANITIZE STREQUAL "thread")
    set(_novu_sanitize -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT NOVU_SANITIZE STREQUAL "")
    message(FATAL_ERROR "NOVU_SANITIZE must be empty, address, thread or fuzzer")
endif()
if(_novu_sanitize)
    add_compile_options(${_novu_sanitize})
    add_link_options(${_novu_sanitize})
endif()

# novu_library(<name> [CORE] SOURCES ... DEPS ...): one static library per source folder.
# DEPS names every library whose headers the folder includes. A CORE library is checked
# before it compiles: its sources and headers may include the C++ standard library and the
# core's own headers only (cmake/CheckCoreIncludes.cmake).
function(novu_library name)
    cmake_parse_arguments(ARG "CORE" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE novu_compile_options)
    if(ARG_CORE)
        novu_check_core_includes(${name} ${ARG_SOURCES})
    endif()
endfunction()

# The layer rule, checked by the build: the check runs whenever a file of the library
# changes, and the library's objects compile only after it passed.
function(novu_check_core_includes name)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(files ${sources} ${headers})
    list(JOIN files "|" file_list)
    set(script ${PROJECT_SOURCE_DIR}/cmake/CheckCoreIncludes.cmake)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes_checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DLIBRARY=${name} -DROOT=${PROJECT_SOURCE_DIR}
                "-DFILES=${file_list}" -DSTAMP=${stamp} -P ${script}
        DEPENDS ${files} ${script}
        COMMENT "Checking that ${name} includes no Qt, system or third-party header"
        VERBATIM)
    target_sources(${name} PRIVATE ${stamp})
endfunction()
