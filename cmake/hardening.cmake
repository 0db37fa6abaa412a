# A Linux release build is the one the .deb is made from: it takes Debian's hardening flags
# from dpkg-buildflags, every feature on (fortified library calls, the stack protector, read-only
# relocations bound at start), as a Debian package's own build would. The build type keeps its
# own optimisation and debug settings.
if(WIN32 OR CMAKE_CROSSCOMPILING OR VANTREL_SANITIZE OR VANTREL_FUZZ
   OR NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    return()
endif()
find_program(VANTREL_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT VANTREL_DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found: the release build is not hardened")
    return()
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Run in the sources, so that the file prefix map names them.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${VANTREL_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O|g)")
    set(hardening_${kind} ${flags})
endforeach()
add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
add_link_options(${hardening_LDFLAGS})
