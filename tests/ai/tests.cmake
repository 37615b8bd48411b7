# The race as a player sees it: for every world and seeds 1 to 5, the headless game with the
# autoplay bot at the controls reaches the world's end within 5 minutes of game time, every AI
# runner gets through a level in one life, and an AI runner overtakes the player with a bubble.
# One entry per run, so that they run side by side.
add_executable(race_trace_check ${CMAKE_CURRENT_LIST_DIR}/check/race_trace_check.cpp)
target_compile_options(race_trace_check PRIVATE ${OR_WARNINGS})
target_link_libraries(race_trace_check PRIVATE nlohmann_json::nlohmann_json)
foreach(world 1 2 3 4)
  foreach(seed 1 2 3 4 5)
    set(name ai.autoplay_world_${world}_seed_${seed})
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:obstacle-rush> -DCHECK=$<TARGET_FILE:race_trace_check>
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name} -DWORLD=${world} -DSEED=${seed}
                     -P ${CMAKE_CURRENT_LIST_DIR}/check/autoplay_race.cmake)
    set_tests_properties(${name} PROPERTIES LABELS ai TIMEOUT 300)
  endforeach()
endforeach()
