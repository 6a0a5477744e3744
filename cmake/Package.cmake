# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` (scripts/package): a Debian package of what `cmake --install`
# puts in place. Its dependencies are worked out by dpkg-shlibdeps from the
# libraries the executables link.

set(CPACK_PACKAGE_NAME marjolen)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_CONTACT "Velmora <marjolen@velmora.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "recipe manager for the desktop")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://marjolen.velmora.org/")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora <marjolen@velmora.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see it: the window needs a
# platform plug-in (X11 or Wayland).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The cooking view reads directions aloud through a speech engine plug-in,
# also loaded at run time.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-speech-speechd-plugin | qt6-speech-flite-plugin")
# Crash reports name functions and source lines when addr2line is there.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS binutils)
# The first line, the synopsis, is CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Marjolen keeps a recipe collection on your own disk and lets you browse it
by cuisine, course and ingredient, search, rate, scale and convert recipes
between metric and imperial, gather ingredients into a shopping list, group
recipes into playlists and smart playlists, import recipes from other recipe
programs, and export and print them.
.
The package holds the application (marjolen), the command-line tool
(marjolen-cli) and the catalogue server (marjolen-catalogue).")
# Debian's own permissions, whatever the build folder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
