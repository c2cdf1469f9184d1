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
set(HP_ART_LIST "${CMAKE_SOURCE_DIR}/Content/Art/pictures.json")

function(hp_art_fetch_set tarball)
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
    message(FATAL_ERROR "Art: npm is needed once to fetch ${HP_ART_SET_PACKAGE}@${HP_ART_SET_VERSION} "
                        "(scripts/setup.sh installs it), or put its tarball into ${HP_ART_DOWNLOAD_DIR}")
  endif()
  message(STATUS "Art: fetching ${HP_ART_SET_PACKAGE}@${HP_ART_SET_VERSION} with npm pack")
  file(MAKE_DIRECTORY "${HP_ART_DOWNLOAD_DIR}")
  execute_process(
    COMMAND "${HP_NPM}" pack "${HP_ART_SET_PACKAGE}@${HP_ART_SET_VERSION}" --silent
            --pack-destination "${HP_ART_DOWNLOAD_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT EXISTS "${tarball}")
    message(FATAL_ERROR "Art: npm pack ${HP_ART_SET_PACKAGE}@${HP_ART_SET_VERSION} failed (${status}):\n"
                        "${errors}${output}")
  endif()
  file(SHA256 "${tarball}" found)
  if(NOT found STREQUAL HP_ART_SET_SHA256)
    file(REMOVE "${tarball}")
    message(FATAL_ERROR "Art: the fetched ${HP_ART_SET_PACKAGE}@${HP_ART_SET_VERSION} has SHA-256 ${found}, "
                        "not the pinned ${HP_ART_SET_SHA256}")
  endif()
endfunction()

function(hp_art_extract_pictures)
  string(REGEX REPLACE "^@([^/]+)/(.+)$" "\\1-\\2" tarball_name "${HP_ART_SET_PACKAGE}")
  set(tarball "${HP_ART_DOWNLOAD_DIR}/${tarball_name}-${HP_ART_SET_VERSION}.tgz")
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
