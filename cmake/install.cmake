# Installing the game where desktops look for it: the binary, its desktop entry, its AppStream
# metainfo and its icon in the hicolor theme, all named by one application id. Included from
# the top-level CMakeLists.txt after include(CTest), so that the checks below can register.
include(GNUInstallDirs)

set(TESSELKA_APP_ID org.tesselka.Tesselka)
set(TESSELKA_DESKTOP_FILE ${PROJECT_SOURCE_DIR}/assets/tesselka.desktop)
set(TESSELKA_METAINFO_FILE ${PROJECT_SOURCE_DIR}/assets/${TESSELKA_APP_ID}.metainfo.xml)
set(TESSELKA_ICON_SIZES 16 32 48 64 128 256)

if(TARGET tesselka)
  install(TARGETS tesselka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

if(BUILD_TESTING)
  # The validators come from desktop-file-utils and appstream; found on PATH at test time, so
  # that a build without them still configures.
  add_test(NAME install.desktop_entry COMMAND desktop-file-validate ${TESSELKA_DESKTOP_FILE})
  add_test(NAME install.metainfo
    COMMAND appstreamcli validate --no-net ${TESSELKA_METAINFO_FILE})
  if(TARGET tesselka)
    add_test(NAME install.layout
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/check_install.sh
        ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} ${TESSELKA_APP_ID} ${TESSELKA_ICON_SIZES})
  endif()
  set_tests_properties(install.desktop_entry install.metainfo PROPERTIES LABELS install)
  if(TEST install.layout)
    set_tests_properties(install.layout PROPERTIES LABELS install)
  endif()
endif()
