# Music and sound effects from our own note data (Content/Music/*.json and
# Content/Audio/*.json): a host tool writes each piece as MIDI, FluidSynth renders it
# with the General MIDI soundfont and sox makes the OGG Vorbis file the game plays. The
# files land in the build's generated content folder (HP_GENERATED_CONTENT_DIR) and are
# made again whenever the note data, the tool or the render script change.

find_program(HP_FLUIDSYNTH fluidsynth)
find_program(HP_SOX sox)
set(HP_SOUNDFONT "/usr/share/sounds/sf2/FluidR3_GM.sf2" CACHE FILEPATH
    "General MIDI soundfont the music and sounds are rendered with (Debian: fluid-soundfont-gm)")
if(NOT HP_FLUIDSYNTH OR NOT HP_SOX OR NOT EXISTS "${HP_SOUNDFONT}")
  message(FATAL_ERROR "The music and sounds are rendered at build time with fluidsynth, sox and the soundfont "
                      "${HP_SOUNDFONT}: install the packages of scripts/packages.txt (scripts/setup.sh does).")
endif()

# The converter's logic is a library, so that the tests can hold it to its bytes.
add_library(ToolsMusic STATIC tools/music/MidiFile.cpp tools/music/NoteText.cpp tools/music/Score.cpp
                              tools/music/ScoreReader.cpp)
target_include_directories(ToolsMusic PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ToolsMusic PUBLIC nlohmann_json::nlohmann_json)
hp_strict(ToolsMusic)

add_executable(hollowpine-notes-to-midi tools/music/NotesToMidi.cpp)
target_link_libraries(hollowpine-notes-to-midi PRIVATE ToolsMusic)
hp_strict(hollowpine-notes-to-midi)

set(HP_RENDERED_CONTENT)
foreach(folder Music Audio)
  file(GLOB pieces CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Content/${folder}/*.json)
  foreach(piece IN LISTS pieces)
    get_filename_component(name ${piece} NAME_WE)
    set(output ${CMAKE_BINARY_DIR}/Content/${folder}/${name}.ogg)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DCONVERTER=$<TARGET_FILE:hollowpine-notes-to-midi> -DFLUIDSYNTH=${HP_FLUIDSYNTH}
              -DSOX=${HP_SOX} -DSOUNDFONT=${HP_SOUNDFONT} -DINPUT=${piece} -DOUTPUT=${output}
              -DWORK=${CMAKE_BINARY_DIR}/music-work/${folder} -P ${CMAKE_SOURCE_DIR}/tools/music/Render.cmake
      DEPENDS ${piece} hollowpine-notes-to-midi ${CMAKE_SOURCE_DIR}/tools/music/Render.cmake
      COMMENT "Rendering Content/${folder}/${name}.ogg"
      VERBATIM)
    list(APPEND HP_RENDERED_CONTENT ${output})
  endforeach()
endforeach()
add_custom_target(RenderedMusic ALL DEPENDS ${HP_RENDERED_CONTENT})

install(DIRECTORY ${CMAKE_BINARY_DIR}/Content/Music ${CMAKE_BINARY_DIR}/Content/Audio
        DESTINATION share/hollowpine-tables FILES_MATCHING PATTERN "*.ogg")
