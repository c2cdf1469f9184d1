# Pictures taken from a pinned, MIT-licensed flat vector set (Fluent Emoji Flat in
# Iconify's JSON form). At configure time the package is fetched once with `npm pack`
# (a tarball already in the download folder is checked and reused, so later builds
# work offline), unpacked, and tools/art/extract-pictures.mjs writes the pictures that
# Content/Art/pictures.json names as SVG files into ${HP_ART_OUTPUT_DIR}. Nothing of the
# set is kept in the repository.

set(HP_ART_SET_PACKAGE "@iconify-json/fluent-emoji-flat")
set(HP_ART_SET_VERSION "1.2.6")
set(HP_ART_SET_SHA256 "7d064769dee690815f823bc5bcc511d957198caf9f5edd8dd9c1aa48a6aeb175")
set(HP_ART_DOWNLOAD_DIR "${CMAKE_BINARY_DIR}/_deps/art" CACHE PATH
    "Where the vector set's npm tarball is fetched to and looked for")
set(HP_ART_OUTPUT_DIR "${CMAKE_BINARY_DIR}/Content/Art")
# A source tarball made by scripts/dist.sh carries the pinned tarball here, so that a
# build machine without network builds from it.
set(HP_ART_SOURCE_DEPS_DIR "${CMAKE_SOURCE_DIR}/deps/art")
set(HP_ART_LIST "${CMAKE_SOURCE_DIR}/Content/Art/pictures.json")

# Every failure to get the set says how to build without network.
function(hp_art_fail)
  string(JOIN "" text ${ARGN})
  get_filename_component(name "${HP_ART_TARBALL}" NAME)
  message(FATAL_ERROR "${text}\n"
    "Without network: put the pinned tarball ${name} (npm pack ${HP_ART_SET_PACKAGE}@${HP_ART_SET_VERSION}, "
    "SHA-256 ${HP_ART_SET_SHA256}) into ${HP_ART_DOWNLOAD_DIR} or ${HP_ART_SOURCE_DEPS_DIR}, "
    "or build from a source tarball made with scripts/dist.sh, which carries it.")
endfunction()

function(hp_art_fetch_set tarball)
  get_filename_component(name "${tarball}" NAME)
  if(NOT EXISTS "${tarball}" AND EXISTS "${HP_ART_SOURCE_DEPS_DIR}/${name}")
    file(MAKE_DIRECTORY "${HP_ART_DOWNLOAD_DIR}")
    file(COPY "${HP_ART_SOURCE_DEPS_DIR}/${name}" DESTINATION "${HP_ART_DOWNLOAD_DIR}")
  endif()
  if(EXISTS "${tarball}")
    file(SHA256 "${tarball}" found)
    if(found STREQUAL HP_ART_SET_SHA256)
      return()
    endif()
    message(STATUS "Art: ${tarball} is not the pinned package; fetching it again")
    file(REMOVE "${tarball}")
  endif()
  find_program(HP_NPM npm)
  if(NOT HP_NPM)
    hp_art_fail("Art: npm is needed once to fetch ${HP_ART_SET_PACKAGE}@${HP_ART_SET_VERSION} "
                "(scripts/setup.sh installs it).")
  endif()
  message(STATUS "Art: fetching ${HP_ART_SET_PACKAGE}@${HP_ART_SET_VERSION} with npm pack")
  file(MAKE_DIRECTORY "${HP_ART_DOWNLOAD_DIR}")
  execute_process(
    COMMAND "${HP_NPM}" pack "${HP_ART_SET_PACKAGE}@${HP_ART_SET_VERSION}" --silent
            --pack-destination "${HP_ART_DOWNLOAD_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT EXISTS "${tarball}")
    hp_art_fail("Art: npm pack ${HP_ART_SET_PACKAGE}@${HP_ART_SET_VERSION} failed (${status}):\n"
                "${errors}${output}")
  endif()
  file(SHA256 "${tarball}" found)
  if(NOT found STREQUAL HP_ART_SET_SHA256)
    file(REMOVE "${tarball}")
    hp_art_fail("Art: the fetched ${HP_ART_SET_PACKAGE}@${HP_ART_SET_VERSION} has SHA-256 ${found}, "
                "not the pinned ${HP_ART_SET_SHA256}.")
  endif()
endfunction()

function(hp_art_extract_pictures)
  string(REGEX REPLACE "^@([^/]+)/(.+)$" "\\1-\\2" tarball_name "${HP_ART_SET_PACKAGE}")
  set(tarball "${HP_ART_DOWNLOAD_DIR}/${tarball_name}-${HP_ART_SET_VERSION}.tgz")
  set(HP_ART_TARBALL "${tarball}" CACHE INTERNAL "The pinned vector set's npm tarball")
  hp_art_fetch_set("${tarball}")

  set(unpacked "${HP_ART_DOWNLOAD_DIR}/${tarball_name}-${HP_ART_SET_VERSION}")
  if(NOT EXISTS "${unpacked}/package/icons.json")
    file(REMOVE_RECURSE "${unpacked}")
    file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${unpacked}")
  endif()

  find_program(HP_NODE NAMES node nodejs)
  if(NOT HP_NODE)
    message(FATAL_ERROR "Art: Node.js is needed to take the pictures out of the vector set "
                        "(scripts/setup.sh installs it with npm)")
  endif()
  execute_process(
    COMMAND "${HP_NODE}" "${CMAKE_SOURCE_DIR}/tools/art/extract-pictures.mjs"
            --set "${unpacked}/package" --list "${HP_ART_LIST}" --out "${HP_ART_OUTPUT_DIR}"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Art: the pictures of Content/Art/pictures.json could not be made.\n${errors}${output}")
  endif()
  string(STRIP "${output}" output)
  message(STATUS "Art: ${output}")
endfunction()

hp_art_extract_pictures()

# A changed list or tool makes the next build configure again.
file(GLOB hp_art_tool_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/art/*.mjs")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${HP_ART_LIST}" ${hp_art_tool_files})

install(DIRECTORY "${HP_ART_OUTPUT_DIR}/" DESTINATION share/hollowpine-tables/Art)
