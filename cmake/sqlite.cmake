# SQLite for the word store. Linux links Debian's libsqlite3; the Windows builds compile the
# amalgamation of the same version, made from Debian's source package by
# scripts/sqlite-amalgamation.sh and cached outside the source tree.
if(NOT WIN32)
    find_package(SQLite3 REQUIRED)
    return()
endif()

execute_process(
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/sqlite-amalgamation.sh
    OUTPUT_VARIABLE VANTREL_SQLITE_SOURCE
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE made)
if(NOT made EQUAL 0 OR NOT EXISTS "${VANTREL_SQLITE_SOURCE}/sqlite3.c")
    message(FATAL_ERROR "Cannot make the SQLite amalgamation (scripts/sqlite-amalgamation.sh)")
endif()
message(STATUS "SQLite amalgamation: ${VANTREL_SQLITE_SOURCE}")

enable_language(C)
add_library(sqlite3 STATIC ${VANTREL_SQLITE_SOURCE}/sqlite3.c)
target_include_directories(sqlite3 SYSTEM PUBLIC ${VANTREL_SQLITE_SOURCE})
# A desktop program's SQLite: safe from any thread, and no loading of code from a database's
# say-so.
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
# Third-party code: its own warnings are not ours to fix.
target_compile_options(sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS sqlite3)
