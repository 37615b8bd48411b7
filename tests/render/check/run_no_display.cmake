# Without a display the windowed game says so in one line and stops with an error, while
# --headless never needs one. Variables: GAME, OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
          ${GAME} --frames 1 --data-dir ${OUT}/data
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
if(rc EQUAL 0)
  message(FATAL_ERROR "the windowed start without a display reported success")
endif()
string(STRIP "${err}" err_line)
if(NOT err_line MATCHES "no display" OR err_line MATCHES "\n")
  message(FATAL_ERROR "expected one line about the missing display, got:\n${err}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
          ${GAME} --headless --frames 30 --no-log --data-dir ${OUT}/data
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--headless failed without a display (${rc}):\n${err}")
endif()
