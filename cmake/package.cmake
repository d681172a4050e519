# SPDX-License-Identifier: MIT
# The Debian package, made by CPack from the install rules (scripts/package: a Release build
# with the binary in games/, then cpack -G DEB). Its dependencies come from the binary's
# shared libraries through dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tesselka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tesselka developers")
set(CPACK_PACKAGE_CONTACT "The Tesselka developers <developers@tesselka.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game with coloured pipe tiles")
# Below the summary line; CPack indents each line as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A hidden arrangement of coloured pipe tiles fills the square play area in the
middle of a 16 by 16 board. At the start the tiles are taken out and packed
into the board's margin. Carry them back, one at a time or as whole clusters,
until the play area is full, every pipe end meets a pipe end of its own colour
and each colour forms one network.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its display plugins at run time, so no library names them; the F5 dialog's
# Japanese texts want a font that has them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The Wayland plugin lets the game run natively in a Wayland session rather than through
# Xwayland; without it Qt falls back to X11.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-wayland")
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them (0755), whatever the umask of the machine that builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
