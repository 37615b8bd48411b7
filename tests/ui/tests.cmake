# The real program started twice on one data directory: the first Play and the settings survive it.
add_test(NAME ui.settings_survive_restart
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:obstacle-rush> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/ui_restart
          -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/check -P ${CMAKE_CURRENT_LIST_DIR}/check/restart_check.cmake)
set_tests_properties(ui.settings_survive_restart PROPERTIES LABELS ui TIMEOUT 120)
