# The characters' voices: every line the game says aloud (Content/Voices/lines.json), in
# every language of Content/Strings, spoken by espeak-ng with the settings of
# Content/Voices/voices.json, with the mouth cues of each line taken from the phonemes
# espeak-ng reports. One command per language, so that ninja speaks languages side by
# side; the tool keeps the lines whose text and settings did not change. The files land
# in the generated content folder (Voices/<language>/) and are installed with the music.
# Without espeak-ng the game is built without voices and shows its lines silently.

find_path(HP_ESPEAK_INCLUDE_DIR espeak-ng/speak_lib.h)
find_library(HP_ESPEAK_LIBRARY espeak-ng)

# The tool's logic is a library, so that the tests can hold it to its cues.
add_library(ToolsVoices STATIC tools/voices/PhonemeMouths.cpp tools/voices/VoiceData.cpp)
target_include_directories(ToolsVoices PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ToolsVoices PUBLIC nlohmann_json::nlohmann_json)
hp_strict(ToolsVoices)

if(NOT HP_ESPEAK_INCLUDE_DIR OR NOT HP_ESPEAK_LIBRARY)
  message(WARNING "espeak-ng (Debian: espeak-ng, libespeak-ng-dev) is not installed: the game is built without voices.")
  return()
endif()

add_executable(hollowpine-voices tools/voices/RenderVoices.cpp)
target_include_directories(hollowpine-voices PRIVATE ${HP_ESPEAK_INCLUDE_DIR})
target_link_libraries(hollowpine-voices PRIVATE ToolsVoices EngineLocalization ${HP_ESPEAK_LIBRARY})
hp_strict(hollowpine-voices)

# Festival speaks the languages voices.json gives one of its voices, where it is installed
# (Debian: festival and the voice's package); without it espeak-ng speaks them.
find_program(HP_FESTIVAL festival)
set(HP_VOICE_FESTIVAL)
if(HP_FESTIVAL)
  set(HP_VOICE_FESTIVAL --festival ${HP_FESTIVAL})
endif()

set(HP_VOICE_SETTINGS ${CMAKE_SOURCE_DIR}/Content/Voices/voices.json)
set(HP_VOICE_LINES ${CMAKE_SOURCE_DIR}/Content/Voices/lines.json)
set(HP_VOICE_INDEXES)
# A sanitizer build runs the tool under LeakSanitizer too: GNU's PO reader keeps a few
# bytes until exit by design, as the tests' suppressions say.
set(HP_VOICE_RUNNER)
if(HP_SANITIZE)
  set(HP_VOICE_RUNNER ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp)
endif()
file(GLOB tables CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Content/Strings/*.po)
foreach(table IN LISTS tables)
  get_filename_component(language ${table} NAME_WE)
  set(folder ${CMAKE_BINARY_DIR}/Content/Voices/${language})
  add_custom_command(
    OUTPUT ${folder}/index.json
    COMMAND ${HP_VOICE_RUNNER} $<TARGET_FILE:hollowpine-voices> --language ${language} --strings ${table} --settings ${HP_VOICE_SETTINGS}
            --lines ${HP_VOICE_LINES} --sox ${HP_SOX} --out ${folder} ${HP_VOICE_FESTIVAL}
    DEPENDS ${table} ${HP_VOICE_SETTINGS} ${HP_VOICE_LINES} hollowpine-voices
    COMMENT "Speaking the lines of Content/Strings/${language}.po"
    VERBATIM)
  list(APPEND HP_VOICE_INDEXES ${folder}/index.json)
endforeach()
add_custom_target(RenderedVoices ALL DEPENDS ${HP_VOICE_INDEXES})

# Installed with the rest of the generated content (cmake/Install.cmake).
