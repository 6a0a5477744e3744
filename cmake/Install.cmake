# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where: the executables, and what the desktop
# needs to know of Marjolen (launcher, software-centre entry, icons, the file
# types it imports).

include(GNUInstallDirs)

set(MARJOLEN_APP_ID org.velmora.Marjolen)
set(linux_dir ${CMAKE_SOURCE_DIR}/resources/linux)

install(TARGETS marjolen marjolen-cli marjolen-catalogue RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${linux_dir}/${MARJOLEN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux_dir}/${MARJOLEN_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${MARJOLEN_APP_ID}.xml)

# The metainfo names this version and the screenshot's size.
set(SCREENSHOT_WIDTH 1100)
set(SCREENSHOT_HEIGHT 720)
set(RELEASE_DATE ${MARJOLEN_RELEASE_DATE})
configure_file(${linux_dir}/${MARJOLEN_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${MARJOLEN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${MARJOLEN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: drawn as SVG; the fixed sizes of the icon theme are rendered from
# it when rsvg-convert is at hand.
install(FILES ${linux_dir}/${MARJOLEN_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 16 22 24 32 48 64 128 256 512)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${MARJOLEN_APP_ID}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${linux_dir}/${MARJOLEN_APP_ID}.svg
      DEPENDS ${linux_dir}/${MARJOLEN_APP_ID}.svg
      VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(marjolen_icons ALL DEPENDS ${icon_pngs})
else()
  message(STATUS "rsvg-convert not found: only the scalable icon is installed")
endif()

# The Debian way of saying the licence, and the changes of each release.
set(MARJOLEN_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/marjolen)
install(FILES ${linux_dir}/copyright DESTINATION ${MARJOLEN_DOCDIR})
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  configure_file(${linux_dir}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/changelog
    VERBATIM)
  add_custom_target(marjolen_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${MARJOLEN_DOCDIR})
endif()
