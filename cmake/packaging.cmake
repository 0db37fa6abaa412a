# The release packages, made by `cmake --build BUILD --target packages`: the .deb in the Linux
# build; the portable zip and the per-user installer in each Windows build. Each carries the
# program and a starter word library made at build time by the maker, run on this machine.
if(NOT TARGET vantrel)
    return()
endif()

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staged ${PROJECT_BINARY_DIR}/packaging)

# The maker that runs here: the build's own, or in a cross build one built for this machine
# from the same sources, unless one is given (a Linux build's) to spare building it again.
if(CMAKE_CROSSCOMPILING)
    set(VANTREL_HOST_MAKELIB "" CACHE FILEPATH
        "vantrel-makelib built for the build machine; built in this build when empty")
    if(VANTREL_HOST_MAKELIB)
        set(maker ${VANTREL_HOST_MAKELIB})
        set(makertarget)
    else()
        include(ExternalProject)
        set(maker ${PROJECT_BINARY_DIR}/hostmaker/tools/makelib/vantrel-makelib)
        ExternalProject_Add(hostmaker
            SOURCE_DIR ${PROJECT_SOURCE_DIR}
            BINARY_DIR ${PROJECT_BINARY_DIR}/hostmaker
            CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DVANTREL_QT=OFF -DVANTREL_TESTS=OFF
                       -DVANTREL_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
            BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target vantrel-makelib
            BUILD_ALWAYS ON
            BUILD_BYPRODUCTS ${maker}
            INSTALL_COMMAND ""
            EXCLUDE_FROM_ALL ON)
        set(makertarget hostmaker)
    endif()
else()
    set(maker $<TARGET_FILE:vantrel-makelib>)
    set(makertarget vantrel-makelib)
endif()

# The maker never replaces a library, so the old one goes first.
add_custom_command(
    OUTPUT ${staged}/caici.mdb
    COMMAND ${CMAKE_COMMAND} -E rm -f ${staged}/caici.mdb
    COMMAND ${maker} ${staged}/caici.mdb
    DEPENDS ${makertarget} ${maker} ${PROJECT_SOURCE_DIR}/assets/words.txt
    COMMENT "Making the starter word library"
    VERBATIM)
set(parts ${staged}/caici.mdb)

set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "Vantrel 工作室")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "charades party game with a Simplified Chinese interface")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VANTREL_HOME_URL})

if(WIN32)
    # The guide, as Notepad on any Windows reads it: UTF-8 with its byte-order mark, CR LF.
    configure_file(${packaging}/windows/使用说明.txt ${staged}/使用说明.txt @ONLY
                   NEWLINE_STYLE CRLF)
    install(TARGETS vantrel RUNTIME DESTINATION Vantrel)
    # The zip's starter under a name of its own: unpacked over a folder, it never replaces the
    # host's caici.mdb; the program copies it to caici.mdb where there is none.
    install(FILES ${staged}/caici.mdb DESTINATION Vantrel RENAME 初始词库.mdb)
    install(FILES ${staged}/使用说明.txt DESTINATION Vantrel)

    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(CPACK_VANTREL_ARCH win64)
    else()
        set(CPACK_VANTREL_ARCH win32)
    endif()
    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_PACKAGE_FILE_NAME vantrel-${PROJECT_VERSION}-${CPACK_VANTREL_ARCH})
    # The zip holds the one folder Vantrel/ that the install rules fill.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    # The installer is our own script (NSIS.template.in), named -setup.exe.
    set(CPACK_MODULE_PATH ${packaging}/windows)
    set(CPACK_PROJECT_CONFIG_FILE ${packaging}/windows/cpack-generator.cmake)
    set(CPACK_VANTREL_ICON ${PROJECT_SOURCE_DIR}/assets/icon.ico)
else()
    set(appid ${VANTREL_APPID})
    configure_file(${packaging}/linux/vantrel.desktop ${staged}/${appid}.desktop COPYONLY)
    # A build without the publisher's home page names none.
    set(VANTREL_HOMEPAGE_ELEMENT "")
    if(VANTREL_HOME_URL)
        set(VANTREL_HOMEPAGE_ELEMENT "  <url type=\"homepage\">${VANTREL_HOME_URL}</url>\n")
    endif()
    configure_file(${packaging}/linux/vantrel.metainfo.xml.in ${staged}/${appid}.metainfo.xml
                   @ONLY)
    configure_file(${packaging}/linux/vantrel.6 ${staged}/vantrel.6 @ONLY)
    # Debian's documentation is compressed for good, without a name or time inside.
    foreach(page changelog:${packaging}/linux/changelog vantrel.6:${staged}/vantrel.6)
        string(REPLACE ":" ";" page ${page})
        list(GET page 0 name)
        list(GET page 1 source)
        add_custom_command(
            OUTPUT ${staged}/${name}.gz
            COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" gzip ${source} ${staged}/${name}.gz
            DEPENDS ${source}
            VERBATIM)
        list(APPEND parts ${staged}/${name}.gz)
    endforeach()

    # Debian keeps games in /usr/games; the command is in /usr/bin as well, as players expect.
    install(TARGETS vantrel RUNTIME DESTINATION games)
    file(CREATE_LINK ../games/vantrel ${staged}/vantrel SYMBOLIC)
    install(FILES ${staged}/vantrel DESTINATION bin)
    install(FILES ${staged}/caici.mdb DESTINATION share/vantrel)
    install(FILES ${staged}/${appid}.desktop DESTINATION share/applications)
    install(FILES ${staged}/${appid}.metainfo.xml DESTINATION share/metainfo)
    foreach(size 16 22 24 32 48 64 128 256)
        install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/vantrel-${size}.png
                DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME vantrel.png)
    endforeach()
    install(FILES ${packaging}/linux/copyright ${staged}/changelog.gz
            DESTINATION share/doc/vantrel)
    install(FILES ${staged}/vantrel.6.gz DESTINATION share/man/man6)
    install(FILES ${packaging}/linux/lintian-overrides DESTINATION share/lintian/overrides
            RENAME vantrel)

    set(CPACK_GENERATOR DEB)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vantrel 工作室 <vantrel@vantrel.example.com>")
    # CPack puts the summary above it.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "The host picks a game length, a big window shows one random word at a time, the
players act it out, and the host marks each word right or skipped until the
countdown ends. A library window keeps the words.")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # Beyond the libraries the program links: Qt's X11 and Wayland platform plugins, without
    # which it cannot start on either desktop (a Wayland desktop without XWayland, or
    # QT_QPA_PLATFORM=wayland, finds no other); Chinese fonts, Chinese texts for Qt's own buttons and the opener of the record
    # and of web pages, without which it runs with less.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
        "fonts-noto-cjk | fonts-wqy-zenhei | fonts-wqy-microhei, qt6-translations-l10n, xdg-utils")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)

# What the install rules take is part of every build, so that a packager's `cmake --build`,
# then `cmake --install` or `cpack`, finds it; the packages target builds only what the
# packages hold, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
add_custom_target(packageparts ALL DEPENDS ${parts})
add_custom_target(packages
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "Making the packages"
    USES_TERMINAL
    VERBATIM)
add_dependencies(packages vantrel packageparts)
