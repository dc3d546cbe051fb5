# Run by the build (cmake -P) for each core library: fails, naming file and line, when one of
# its files includes anything but the C++ standard library and the core's own headers. Qt,
# system and third-party headers belong in ui/, app/, platform/ and tools/.
#
# -DLIBRARY=<target> -DROOT=<source root> -DFILES=<files separated by |> -DSTAMP=<file to touch>

set(core_folders base config device macro input i18n sound skin emulator)
list(JOIN core_folders "|" core_pattern)
string(REPLACE "|" ";" files "${FILES}")

set(failures 0)
foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
            continue()
        endif()
        set(delimiter "${CMAKE_MATCH_1}")
        set(header "${CMAKE_MATCH_2}")
        # Standard library headers are lower-case names without an extension (<vector>,
        # <cstdint>); the core's own headers are quoted and start with a core folder.
        if(delimiter STREQUAL "<" AND header MATCHES "^[a-z_]+$")
            continue()
        endif()
        if(delimiter STREQUAL "\"" AND header MATCHES "^(${core_pattern})/[A-Za-z0-9_]+\\.h$")
            continue()
        endif()
        file(READ "${file}" text)
        string(FIND "${text}" "${line}" offset)
        string(SUBSTRING "${text}" 0 ${offset} before)
        string(REGEX MATCHALL "\n" newlines "${before}")
        list(LENGTH newlines number)
        math(EXPR number "${number} + 1")
        file(RELATIVE_PATH shown "${ROOT}" "${file}")
        if(delimiter STREQUAL "<")
            set(shown_header "<${header}>")
        else()
            set(shown_header "\"${header}\"")
        endif()
        message(NOTICE "${shown}:${number}: error: ${LIBRARY} is a core library and may not "
                       "include ${shown_header}: the core uses the C++ standard library and "
                       "the core's own headers only (Qt, system and other headers belong in "
                       "ui/, app/, platform/ or tools/)")
        math(EXPR failures "${failures} + 1")
    endforeach()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${LIBRARY}: ${failures} forbidden include(s); see above")
endif()
file(TOUCH "${STAMP}")
