# The clip tests read the synthesised sounds and run the synthesiser once more.
if(TARGET test_audio AND TARGET or_sounds)
  add_dependencies(test_audio or_sounds)
  target_compile_definitions(test_audio PRIVATE OR_SOUND_SYNTH="$<TARGET_FILE:or_sound_synth>")
endif()
