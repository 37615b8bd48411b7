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
add_custom_command(OUTPUT ${or_sound_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OR_SOUNDS_DIR}
  COMMAND or_sound_synth ${OR_SOUNDS_DIR}
  DEPENDS or_sound_synth
  COMMENT "Synthesising sound clips"
  VERBATIM)
add_custom_target(or_sounds ALL DEPENDS ${or_sound_files})

# Where the engine looks for clips unless told otherwise.
target_compile_definitions(engine_audio PRIVATE OR_SOUNDS_DIR="${OR_SOUNDS_DIR}")
if(TARGET obstacle-rush)
  add_dependencies(obstacle-rush or_sounds)
endif()
