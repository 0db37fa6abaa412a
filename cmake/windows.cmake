# The Windows builds: wide-character (W) entry points everywhere, and the C and C++ runtimes
# linked into every program, so that a program needs only the DLLs that ship with Windows.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601
                        WINVER=0x0601)
add_link_options(-static)
# A library named by its full path makes CMake switch the linker to dynamic linking after it;
# switching back at the end keeps the runtimes that the compiler adds last static.
string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -Wl,-Bstatic")
string(APPEND CMAKE_C_STANDARD_LIBRARIES " -Wl,-Bstatic")

# The programs run here through Wine (the 64-bit or the 32-bit one, as the program is built), in
# a Wine prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/scripts/wine-env.sh run ${PROJECT_BINARY_DIR}/wineprefix)
