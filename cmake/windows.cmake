# The Windows builds: wide-character (W) entry points everywhere, and the C and C++ runtimes
# linked into every program, so that a program needs only the DLLs that ship with Windows.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601
                        WINVER=0x0601)
add_link_options(-static)

# The 64-bit programs run here through Wine, in a Wine prefix of the build's own.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    find_program(VANTREL_WINE64 wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
    if(VANTREL_WINE64)
        set(CMAKE_CROSSCOMPILING_EMULATOR
            ${PROJECT_SOURCE_DIR}/scripts/wine-env.sh run ${PROJECT_BINARY_DIR}/wineprefix)
    endif()
endif()
