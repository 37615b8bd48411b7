# The headless game driven by an input script writes the jump into its trace.
add_test(NAME runner_cli_jump_trace
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:obstacle-rush> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/runner_cli_jump_trace
          -DSCRIPT_IN=${CMAKE_CURRENT_LIST_DIR}/jump_script.jsonl -P ${CMAKE_CURRENT_LIST_DIR}/cli_jump_trace.cmake)
set_tests_properties(runner_cli_jump_trace PROPERTIES LABELS runner TIMEOUT 120)
