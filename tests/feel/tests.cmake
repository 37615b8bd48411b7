# The console is the player's: a default run prints no debug line there, the debug log goes to
# the data directory, --log mirrors it and --no-log switches it off.
add_test(NAME feel.console_quiet
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:obstacle-rush> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/feel_console
                 -P ${CMAKE_CURRENT_LIST_DIR}/check/console_quiet.cmake)
set_tests_properties(feel.console_quiet PROPERTIES LABELS feel TIMEOUT 120)
