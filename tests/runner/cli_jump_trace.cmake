# Runs the game headless with the jump script and checks that the trace records the player's jump
# and its positions. Called by CTest with GAME, WORK and SCRIPT_IN.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(trace "${WORK}/t.jsonl")
execute_process(
  COMMAND "${GAME}" --headless --skip-loading --seconds 4 --seed 3 --data-dir "${WORK}/data" --input "${SCRIPT_IN}"
          --trace "${trace}" --trace-every 1
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "obstacle-rush exited with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS "${trace}")
  message(FATAL_ERROR "no trace written\n${out}\n${err}")
endif()
file(STRINGS "${trace}" jumps REGEX "\"event\":\"jump\".*\"runner\":\"Player\"|\"runner\":\"Player\".*\"event\":\"jump\"")
list(LENGTH jumps n_jumps)
if(NOT n_jumps EQUAL 1)
  message(FATAL_ERROR "expected one jump of the player in the trace, found ${n_jumps}")
endif()
file(STRINGS "${trace}" positions REGEX "\"event\":\"pos\"")
list(LENGTH positions n_positions)
if(n_positions LESS 200)
  message(FATAL_ERROR "expected a position line every frame, found ${n_positions}")
endif()
message(STATUS "trace: ${n_jumps} jump, ${n_positions} position lines")
