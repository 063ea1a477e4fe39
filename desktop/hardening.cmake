# The hardening Debian builds its own packages with, read from dpkg-buildflags
# (on Debian 12: a strong stack protector, format checks, fortified C library
# calls and read-only relocations), added to every build where dpkg-buildflags
# is found, so that the package is built as Debian's are. The build type keeps
# choosing the optimisation and the debugging information (-O and -g are left
# out), and the file paths are kept as they are, for the debugger. Fortified
# calls need the optimiser, and would hide faults from the sanitizers: a build
# without optimising, or with sanitizers, goes without them.
find_program(QUORRIN_DPKG_BUILDFLAGS dpkg-buildflags)
option(QUORRIN_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)

if(QUORRIN_HARDENING AND QUORRIN_DPKG_BUILDFLAGS)
    set(QUORRIN_HARDENING_COMPILE)
    foreach(kind CPPFLAGS CXXFLAGS)
        execute_process(COMMAND ${QUORRIN_DPKG_BUILDFLAGS} --get ${kind}
                        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(APPEND QUORRIN_HARDENING_COMPILE ${flags})
    endforeach()
    list(FILTER QUORRIN_HARDENING_COMPILE EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*)$")
    if(QUORRIN_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL Debug)
        list(FILTER QUORRIN_HARDENING_COMPILE EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
    endif()
    execute_process(COMMAND ${QUORRIN_DPKG_BUILDFLAGS} --get LDFLAGS
                    OUTPUT_VARIABLE QUORRIN_HARDENING_LINK OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(QUORRIN_HARDENING_LINK UNIX_COMMAND "${QUORRIN_HARDENING_LINK}")
    add_compile_options(${QUORRIN_HARDENING_COMPILE})
    add_link_options(${QUORRIN_HARDENING_LINK})
endif()
