# Synthesises the game's sound clips at build time into the build tree's content/sounds.
file(GLOB or_sound_synth_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(or_sound_synth ${or_sound_synth_srcs})
target_compile_options(or_sound_synth PRIVATE ${OR_WARNINGS})
target_link_libraries(or_sound_synth PRIVATE engine_audio)

set(OR_SOUNDS_DIR ${PROJECT_BINARY_DIR}/content/sounds)
set(or_sound_names click play jump step_1 step_2 die_1 die_2 win hit music_home music_race)
set(or_sound_files)
foreach(n ${or_sound_names})
  list(APPEND or_sound_files ${OR_SOUNDS_DIR}/${n}.wav)
endforeach()
if(EMSCRIPTEN)
  # The browser build runs its synthesiser in node, with the disk as its file system, compiled at
  # once (node's fetch() cannot read files), and its game finds the clips in the content beside it.
  target_link_options(or_sound_synth PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
    -sALLOW_MEMORY_GROWTH=1)
  set(or_sound_synth_run ${OR_NODE} $<TARGET_FILE:or_sound_synth>)
  set(or_sounds_seen_from_game content/sounds)
else()
  set(or_sound_synth_run or_sound_synth)
  set(or_sounds_seen_from_game ${OR_SOUNDS_DIR})
endif()
add_custom_command(OUTPUT ${or_sound_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OR_SOUNDS_DIR}
  COMMAND ${or_sound_synth_run} ${OR_SOUNDS_DIR}
  DEPENDS or_sound_synth
  COMMENT "Synthesising sound clips"
  VERBATIM)
add_custom_target(or_sounds ALL DEPENDS ${or_sound_files})

# Where the engine looks for clips unless told otherwise.
target_compile_definitions(engine_audio PRIVATE OR_SOUNDS_DIR="${or_sounds_seen_from_game}")
if(TARGET obstacle-rush)
  add_dependencies(obstacle-rush or_sounds)
endif()
if(TARGET or_web_content)
  add_dependencies(or_web_content or_sounds)
endif()
