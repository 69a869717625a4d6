# Runs the client under a virtual display with OUT as its screenshot, then
# checks the picture with PNG_CHECK (size WIDTH x HEIGHT, not blank).
file(REMOVE ${OUT})
execute_process(COMMAND xvfb-run -a ${VELMORA} --scene EngineDemo --frames 30 --screenshot ${OUT}
                        --data-dir ${DATA}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "velmora exited with ${rc}: ${err}")
endif()
if(err MATCHES "running headless")
  message(FATAL_ERROR "no window under the virtual display: ${err}")
endif()
execute_process(COMMAND ${PNG_CHECK} ${OUT} ${WIDTH} ${HEIGHT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${err}")
endif()
