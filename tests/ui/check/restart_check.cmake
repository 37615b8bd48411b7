# Two runs of the headless game on one data directory: the first switches sound and music off in
# the settings and presses Play; the second presses Play again and jumps. Checks that the first
# Play of the installation is reported once and that the settings stay off and silence the game
# after the program starts again. Called by CTest with GAME, WORK and SCRIPTS.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_game n seconds)
  execute_process(
    COMMAND "${GAME}" --headless --seconds ${seconds} --seed 4 --data-dir "${WORK}/data"
            --input "${SCRIPTS}/settings_run_${n}.jsonl" --trace "${WORK}/run_${n}.jsonl"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${n}: obstacle-rush exited with ${rc}\n${out}\n${err}")
  endif()
endfunction()

# Lines of a run's trace that match a pattern, counted.
function(count_lines n regex out_var)
  file(STRINGS "${WORK}/run_${n}.jsonl" lines REGEX "${regex}")
  list(LENGTH lines count)
  set(${out_var} ${count} PARENT_SCOPE)
endfunction()

function(expect_count n what regex expected)
  count_lines(${n} "${regex}" got)
  if(NOT got EQUAL expected)
    message(FATAL_ERROR "run ${n}: expected ${expected} ${what}, found ${got}")
  endif()
endfunction()

run_game(1 4)
expect_count(1 "first-play events" "\"name\":\"FIRST_PLAY\"" 1)
expect_count(1 "play-total events" "\"name\":\"TOTAL_PLAY_" 1)

run_game(2 3)
expect_count(2 "first-play events on the second start" "\"name\":\"FIRST_PLAY\"" 0)
expect_count(2 "play-total events" "\"name\":\"TOTAL_PLAY_" 1)
# Silence: every sound asked for is refused by the setting, the music never starts.
count_lines(2 "\"event\":\"sound\"" asked)
if(asked LESS 1)
  message(FATAL_ERROR "run 2: no sound was asked for; the check would prove nothing")
endif()
expect_count(2 "sounds played with sound off" "\"event\":\"sound\".*\"on\":true" 0)
expect_count(2 "music started with music off" "\"event\":\"music\".*\"on\":true" 0)
expect_count(2 "jumps" "\"event\":\"jump\".*\"runner\":\"Player\"" 1)
message(STATUS "restart: first play once, ${asked} sounds asked for and none played")
