# Build-time settings: the web addresses the program opens and reads. Nothing is configured at
# run time. Left empty (the default, until the publisher has real pages), the program reads no
# version page, shows its own version and opens no page.
set(VANTREL_HOME_URL "" CACHE STRING "Publisher's home page")
set(VANTREL_SUPPORT_URL "" CACHE STRING "Support the author")
set(VANTREL_BANNER_URL1 "" CACHE STRING "First banner page")
set(VANTREL_BANNER_URL2 "" CACHE STRING "Second banner page")
set(VANTREL_VERSION_URL "" CACHE STRING "Version page")

configure_file(${CMAKE_CURRENT_LIST_DIR}/addresses.h.in ${PROJECT_BINARY_DIR}/generated/addresses.h
               @ONLY)

# The program's name on a Linux desktop: its desktop entry, its AppStream metadata and the
# windows that belong to them.
set(VANTREL_APPID "com.example.vantrel")
