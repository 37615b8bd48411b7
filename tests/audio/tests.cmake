# The clip tests read the synthesised sounds.
if(TARGET test_audio AND TARGET or_sounds)
  add_dependencies(test_audio or_sounds)
endif()
