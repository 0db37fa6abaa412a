# Tests: GoogleTest from the system on Linux; the cross builds compile Debian's own googletest
# sources, since no MinGW build of it is packaged.
if(CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Adds a test program's tests. A cross build runs each program whole, once: starting Wine for
# every single test would cost more than the tests themselves.
function(vantrel_add_tests target)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target})
    else()
        gtest_discover_tests(${target} ${ARGN})
    endif()
endfunction()
