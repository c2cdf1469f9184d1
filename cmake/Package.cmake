# The Debian package, made with CPack from the install rules (scripts/package.sh).
# Its library dependencies come from dpkg-shlibdeps; the fonts the game draws with are
# looked up through fontconfig at run time, so they are named here.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "hollowpine-tables")
set(CPACK_PACKAGE_VERSION "${HP_VERSION}")
set(CPACK_PACKAGE_VENDOR "Hollowpine Tables developers")
set(CPACK_PACKAGE_CONTACT "${HP_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game that teaches children the multiplication tables")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# An educational program: the games section would want it in /usr/games, off root's PATH.
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HP_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2_image is opened at run time (screenshots, bitmap pictures), so dpkg-shlibdeps does
# not see it: named here, to be installed as it was when it was linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika, fonts-noto-core, fonts-dejavu-core, libsdl2-image-2.0-0")
# libcurl is opened only when a remote setting is configured, and the parents' links
# open through xdg-open: the game runs without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, libcurl4, xdg-utils")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A koala travels across a list of levels; each level is a short story
with a tutorial and tasks such as 7 x 8, answered by choosing one of four
numbers or by typing the result. Every wrong answer is explained with a
short animation. For children of about six to ten years; parents find
the answer statistics behind a parental gate.")

include(CPack)
