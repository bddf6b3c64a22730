# Declares one build command per clip of content/sounds.txt, so that they render in parallel
# into Audio/<name>.wav.
set(SOUND_RECIPES ${CMAKE_CURRENT_SOURCE_DIR}/sounds.txt)
set(SOUND_OUTPUTS "")
file(STRINGS ${SOUND_RECIPES} clip_lines REGEX "^clip +[a-z_0-9]+")
foreach(line ${clip_lines})
    string(REGEX REPLACE "^clip +([a-z_0-9]+).*" "\\1" clip "${line}")
    set(wav ${OUT}/Audio/${clip}.wav)
    add_custom_command(OUTPUT ${wav}
        COMMAND synth ${SOUND_RECIPES} ${clip} ${wav}
        DEPENDS synth ${SOUND_RECIPES}
        COMMENT "Playing ${clip}"
        VERBATIM)
    list(APPEND SOUND_OUTPUTS ${wav})
endforeach()
add_custom_target(sounds ALL DEPENDS ${SOUND_OUTPUTS})
add_dependencies(sounds resources)
