# Renders one piece of note data to OGG Vorbis; run by the build (cmake/Music.cmake) as
#   cmake -DCONVERTER=... -DFLUIDSYNTH=... -DSOX=... -DSOUNDFONT=... -DINPUT=piece.json
#         -DOUTPUT=piece.ogg -DWORK=folder -P Render.cmake
#
# notes -> MIDI (hollowpine-notes-to-midi) -> WAV (FluidSynth, 44.1 kHz stereo) -> OGG (sox).
#
# A looping piece is written twice end to end and only the second pass is kept, cut at
# its exact length. That pass starts with the reverb and the release of the first pass's
# last notes, just as the loop's start sounds when the game plays it again after its
# end: the seam is inaudible. A piece played once keeps its ring-out and loses only the
# silence after it, with a short fade against a click.
cmake_minimum_required(VERSION 3.25)

foreach(variable CONVERTER FLUIDSYNTH SOX SOUNDFONT INPUT OUTPUT WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "Render.cmake needs -D${variable}=...")
  endif()
endforeach()

get_filename_component(name "${INPUT}" NAME_WE)
get_filename_component(outputFolder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${WORK}" "${outputFolder}")
set(midi "${WORK}/${name}.mid")
set(wav "${WORK}/${name}.wav")

# Three seconds of ring-out is more than the reverb of the soundfont needs.
execute_process(COMMAND "${CONVERTER}" --loop-passes 2 --tail 3 "${INPUT}" "${midi}"
                OUTPUT_VARIABLE facts ERROR_VARIABLE problem RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${problem}")
endif()
if(NOT facts MATCHES "seconds=([0-9.]+) loop=([01]) peak=(-?[0-9.]+)")
  message(FATAL_ERROR "${name}: unexpected answer from the converter: ${facts}")
endif()
set(seconds ${CMAKE_MATCH_1})
set(loop ${CMAKE_MATCH_2})
set(peak ${CMAKE_MATCH_3})

file(REMOVE "${wav}")
execute_process(COMMAND "${FLUIDSYNTH}" -n -i -q -F "${wav}" -T wav -O float -r 44100 "${SOUNDFONT}" "${midi}"
                OUTPUT_VARIABLE ignored ERROR_VARIABLE problem RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT EXISTS "${wav}")
  message(FATAL_ERROR "${name}: FluidSynth could not render ${midi}: ${problem}")
endif()

# No dither: the same notes always give the same sound.
if(loop)
  set(effects trim ${seconds} ${seconds} norm ${peak})
else()
  set(effects norm ${peak} reverse silence 1 0.005 -60d fade t 0.03 reverse)
endif()
execute_process(COMMAND "${SOX}" -D "${wav}" -C 5 "${OUTPUT}" ${effects}
                ERROR_VARIABLE problem RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${name}: sox could not make ${OUTPUT}: ${problem}")
endif()
file(REMOVE "${wav}")
