# Install rules: the program in bin/, the content in share/hollowpine-tables/ (the source
# Content/ and the build's generated content merged into one tree, found at run time
# relative to the program), and what a desktop needs to show it: the menu entry, the
# icon at the icon theme's sizes, the AppStream metadata and the manual page.

include(GNUInstallDirs)

set(HP_DESKTOP_ID "com.hollowpine.Tables" CACHE STRING
    "Reverse-DNS id of the desktop entry, the icon and the AppStream metadata")
set(HP_HOMEPAGE_URL "https://hollowpine.github.io/tables" CACHE STRING "The project's web site")
set(HP_MAINTAINER "Hollowpine Tables developers <tables@hollowpine.github.io>" CACHE STRING
    "Maintainer named in the package")
set(HP_RELEASE_DATE "2026-12-24" CACHE STRING "Date of this release (YYYY-MM-DD)")
# The screenshots as the project's site publishes them (docs/screenshots/).
set(HP_SCREENSHOTS_URL "${HP_HOMEPAGE_URL}/screenshots")

set(HP_CONTENT_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/hollowpine-tables")
file(RELATIVE_PATH HP_INSTALLED_CONTENT_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${HP_CONTENT_INSTALL_DIR}")
target_compile_definitions(Game PRIVATE HP_INSTALLED_CONTENT_FROM_BIN="${HP_INSTALLED_CONTENT_FROM_BIN}")

# The manual page and the package's changelog carry the release date, never the build's.
execute_process(COMMAND env LC_ALL=C date -u -d "${HP_RELEASE_DATE}" "+%B %Y"
                OUTPUT_VARIABLE HP_RELEASE_MONTH OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND env LC_ALL=C date -u -R -d "${HP_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE HP_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)

set(HP_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
# The menu entry and the metainfo in English, then with the translations of the string
# tables merged in by msgfmt (a changed table merges again).
configure_file(packaging/hollowpine-tables.desktop.in "${HP_PACKAGING_OUT}/english/${HP_DESKTOP_ID}.desktop" @ONLY)
configure_file(packaging/hollowpine-tables.metainfo.xml.in "${HP_PACKAGING_OUT}/english/${HP_DESKTOP_ID}.metainfo.xml"
               @ONLY)
find_program(HP_MSGFMT msgfmt REQUIRED)
file(GLOB hp_string_tables CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Content/Strings/*.po")
set(hp_catalogs "${HP_PACKAGING_OUT}/catalogs")
add_custom_command(OUTPUT "${hp_catalogs}/LINGUAS"
                   COMMAND sh "${CMAKE_SOURCE_DIR}/tools/strings/packaging-catalogs.sh"
                           "${CMAKE_SOURCE_DIR}/Content/Strings" "${hp_catalogs}"
                   DEPENDS ${hp_string_tables} "${CMAKE_SOURCE_DIR}/tools/strings/packaging-catalogs.sh" VERBATIM)
add_custom_command(OUTPUT "${HP_PACKAGING_OUT}/${HP_DESKTOP_ID}.desktop"
                   COMMAND ${HP_MSGFMT} --desktop -d "${hp_catalogs}"
                           --template "${HP_PACKAGING_OUT}/english/${HP_DESKTOP_ID}.desktop"
                           -o "${HP_PACKAGING_OUT}/${HP_DESKTOP_ID}.desktop"
                   DEPENDS "${hp_catalogs}/LINGUAS" "${HP_PACKAGING_OUT}/english/${HP_DESKTOP_ID}.desktop" VERBATIM)
add_custom_command(OUTPUT "${HP_PACKAGING_OUT}/${HP_DESKTOP_ID}.metainfo.xml"
                   COMMAND ${HP_MSGFMT} --xml -d "${hp_catalogs}"
                           --template "${HP_PACKAGING_OUT}/english/${HP_DESKTOP_ID}.metainfo.xml"
                           -o "${HP_PACKAGING_OUT}/${HP_DESKTOP_ID}.metainfo.xml"
                   DEPENDS "${hp_catalogs}/LINGUAS" "${HP_PACKAGING_OUT}/english/${HP_DESKTOP_ID}.metainfo.xml" VERBATIM)
# The translators' template: the English table with every translation emptied.
find_program(HP_MSGFILTER msgfilter REQUIRED)
set(HP_STRINGS_TEMPLATE "${CMAKE_BINARY_DIR}/Content/Strings/hollowpine-tables.pot")
add_custom_command(OUTPUT "${HP_STRINGS_TEMPLATE}"
                   COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/Content/Strings"
                   COMMAND ${HP_MSGFILTER} --keep-header -i "${CMAKE_SOURCE_DIR}/Content/Strings/en.po"
                           -o "${HP_STRINGS_TEMPLATE}" sed -e d
                   DEPENDS "${CMAKE_SOURCE_DIR}/Content/Strings/en.po" VERBATIM)
add_custom_target(StringsTemplate ALL DEPENDS "${HP_STRINGS_TEMPLATE}")
configure_file(packaging/hollowpine-tables.6.in "${HP_PACKAGING_OUT}/hollowpine-tables.6" @ONLY)
configure_file(packaging/changelog.in "${HP_PACKAGING_OUT}/changelog" @ONLY)

# Debian keeps manual pages and changelogs compressed, without a time stamp in the gzip header.
find_program(HP_GZIP gzip REQUIRED)
find_program(HP_RSVG_CONVERT rsvg-convert)
if(NOT HP_RSVG_CONVERT)
  message(FATAL_ERROR "The icon is rendered with rsvg-convert (Debian: librsvg2-bin, in scripts/packages.txt)")
endif()
set(HP_PACKAGING_FILES "${HP_PACKAGING_OUT}/${HP_DESKTOP_ID}.desktop" "${HP_PACKAGING_OUT}/${HP_DESKTOP_ID}.metainfo.xml")
foreach(name hollowpine-tables.6 changelog)
  add_custom_command(OUTPUT "${HP_PACKAGING_OUT}/${name}.gz"
                     COMMAND ${HP_GZIP} -9 -n -f -k "${HP_PACKAGING_OUT}/${name}"
                     DEPENDS "${HP_PACKAGING_OUT}/${name}" VERBATIM)
  list(APPEND HP_PACKAGING_FILES "${HP_PACKAGING_OUT}/${name}.gz")
endforeach()

# The icon theme's sizes for applications, from the one scalable koala head.
set(HP_ICON_SIZES 16 24 32 48 64 128 256)
set(HP_ICON_SOURCE "${CMAKE_SOURCE_DIR}/packaging/hollowpine-tables.svg")
# The window shows the same koala head: a copy in the generated content, which is
# installed with the rest of it.
configure_file("${HP_ICON_SOURCE}" "${CMAKE_BINARY_DIR}/Content/Art/window_icon.svg" COPYONLY)
foreach(size IN LISTS HP_ICON_SIZES)
  set(icon "${HP_PACKAGING_OUT}/icons/${size}x${size}/${HP_DESKTOP_ID}.png")
  add_custom_command(OUTPUT "${icon}"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${HP_PACKAGING_OUT}/icons/${size}x${size}"
                     COMMAND ${HP_RSVG_CONVERT} -w ${size} -h ${size} -o "${icon}" "${HP_ICON_SOURCE}"
                     DEPENDS "${HP_ICON_SOURCE}" VERBATIM)
  list(APPEND HP_PACKAGING_FILES "${icon}")
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(DesktopFiles ALL DEPENDS ${HP_PACKAGING_FILES})

install(TARGETS hollowpine-tables RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The note data the music is rendered from, and what the voices are spoken with, stay in
# the source tree.
install(DIRECTORY Content/ DESTINATION "${HP_CONTENT_INSTALL_DIR}"
        REGEX "/(Music|Audio|Voices)/[^/]*\\.(json|md)$" EXCLUDE
        PATTERN "README.md" EXCLUDE)
install(DIRECTORY "${CMAKE_BINARY_DIR}/Content/" DESTINATION "${HP_CONTENT_INSTALL_DIR}")
install(FILES "${HP_ICON_SOURCE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${HP_DESKTOP_ID}.svg")
install(FILES "${HP_PACKAGING_OUT}/${HP_DESKTOP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${HP_PACKAGING_OUT}/${HP_DESKTOP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${HP_PACKAGING_OUT}/hollowpine-tables.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${HP_PACKAGING_OUT}/changelog.gz" packaging/copyright
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/hollowpine-tables")
