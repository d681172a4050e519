# SPDX-License-Identifier: MIT
# Installing the game where desktops look for it: the binary, its desktop entry, its AppStream
# metainfo and its icon in the hicolor theme, all named by one application id; its manual
# page, licence and change log where Debian keeps them. Included from the top-level
# CMakeLists.txt after include(CTest), so that the checks below can register.
include(GNUInstallDirs)

# The Debian package puts the binary in games/ (scripts/package sets it).
set(TESSELKA_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
  "Where the tesselka binary is installed, relative to the prefix")

set(TESSELKA_APP_ID org.tesselka.Tesselka)
set(TESSELKA_DESKTOP_FILE ${PROJECT_SOURCE_DIR}/assets/tesselka.desktop)
set(TESSELKA_METAINFO_FILE ${PROJECT_SOURCE_DIR}/assets/${TESSELKA_APP_ID}.metainfo.xml)
set(TESSELKA_ICON_SIZES 16 32 48 64 128 256)

if(TARGET tesselka)
  install(TARGETS tesselka RUNTIME DESTINATION ${TESSELKA_INSTALL_BINDIR})
endif()
# The desktop entry is installed under the id, which the metainfo's launchable names.
install(FILES ${TESSELKA_DESKTOP_FILE}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  RENAME ${TESSELKA_APP_ID}.desktop)
install(FILES ${TESSELKA_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS TESSELKA_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${TESSELKA_APP_ID}.png)
endforeach()
# The README's pictures, by the names the metainfo's screenshots use.
install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshot-play.png
  ${PROJECT_SOURCE_DIR}/docs/screenshot-banner.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tesselka/screenshots)

# The manual page and the change log, compressed as Debian wants them (gzip -9, no name or
# time in the header, so that the same sources give the same bytes).
set(TESSELKA_MANUAL ${PROJECT_BINARY_DIR}/tesselka.6)
configure_file(${PROJECT_SOURCE_DIR}/docs/tesselka.6.in ${TESSELKA_MANUAL} @ONLY)
foreach(doc IN ITEMS tesselka.6 changelog)
  if(doc STREQUAL tesselka.6)
    set(source ${TESSELKA_MANUAL})
  else()
    set(source ${PROJECT_SOURCE_DIR}/docs/${doc})
  endif()
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${doc}.gz
    COMMAND sh -c "gzip -9n < '${source}' > '${PROJECT_BINARY_DIR}/${doc}.gz'"
    DEPENDS ${source} VERBATIM)
endforeach()
add_custom_target(tesselka_docs ALL
  DEPENDS ${PROJECT_BINARY_DIR}/tesselka.6.gz ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/tesselka.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# Debian's name for the licence; the change log beside it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tesselka RENAME copyright)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tesselka)

if(BUILD_TESTING)
  # The validators come from desktop-file-utils and appstream; found on PATH at test time, so
  # that a build without them still configures.
  add_test(NAME install.desktop_entry COMMAND desktop-file-validate ${TESSELKA_DESKTOP_FILE})
  add_test(NAME install.metainfo
    COMMAND appstreamcli validate --pedantic --no-net ${TESSELKA_METAINFO_FILE})
  # groff and man print a warning for every mistake in the page; none is allowed.
  add_test(NAME install.manual_page
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/check_manual.sh ${TESSELKA_MANUAL}
      $<$<TARGET_EXISTS:tesselka>:$<TARGET_FILE:tesselka>>)
  if(TARGET tesselka)
    add_test(NAME install.layout
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/check_install.sh
        ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} ${TESSELKA_APP_ID} ${TESSELKA_ICON_SIZES})
  endif()
  set_tests_properties(install.desktop_entry install.metainfo install.manual_page
    PROPERTIES LABELS install)
  if(TEST install.layout)
    set_tests_properties(install.layout PROPERTIES LABELS install)
  endif()
endif()
