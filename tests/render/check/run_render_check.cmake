# Plays 120 frames in a window under Xvfb with software GL, then checks the screenshot and stats.
# Variables: GAME, CHECK, OUT, XVFB_RUN.
if(NOT XVFB_RUN)
  message(FATAL_ERROR "xvfb-run is missing: install xvfb and xauth (scripts/install-deps.sh)")
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
# Past the home screen, so the picture is the race itself.
file(WRITE ${OUT}/play.jsonl "{\"t\":0.2,\"click\":\"Btn_Play\"}\n")
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${GAME} --frames 120 --seed 1 --data-dir ${OUT}/data --skip-loading
          --input ${OUT}/play.jsonl --screenshot ${OUT}/world.png --stats
  OUTPUT_FILE ${OUT}/game.out ERROR_FILE ${OUT}/game.err RESULT_VARIABLE rc TIMEOUT 150)
if(NOT rc EQUAL 0)
  file(READ ${OUT}/game.err err)
  string(LENGTH "${err}" len)
  if(len GREATER 3000)
    math(EXPR from "${len} - 3000")
    string(SUBSTRING "${err}" ${from} 3000 err)
  endif()
  message(FATAL_ERROR "the windowed game failed (${rc}):\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${OUT}/world.png ${OUT}/game.out 60 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot check failed; the picture is ${OUT}/world.png")
endif()
