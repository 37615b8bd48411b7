# One autoplay run of one world, then its trace checked. Called by CTest with GAME, CHECK, WORK,
# WORLD and SEED. Ads pause the game clock, so the run is given more frames than 5 minutes; the
# check counts game time.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(trace "${WORK}/trace.jsonl")
execute_process(
  COMMAND "${GAME}" --headless --world ${WORLD} --autoplay --seed ${SEED} --seconds 360 --data-dir "${WORK}/data"
          --trace "${trace}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "obstacle-rush exited with ${rc}\n${out}\n${err}")
endif()
execute_process(COMMAND "${CHECK}" "${trace}" ${WORLD} 300 RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE err)
message(STATUS "${out}${report}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the race of world ${WORLD} with seed ${SEED} falls short (trace: ${trace})\n${report}${err}")
endif()
