# Runs the client with OUT as its screenshot, under a virtual display (or
# with HEADLESS, without any display: drawn off screen), then checks the
# picture with PNG_CHECK (size WIDTH x HEIGHT, not blank).
file(REMOVE ${OUT})
if(HEADLESS)
  set(run ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${VELMORA} --headless)
else()
  set(run xvfb-run -a ${VELMORA})
endif()
execute_process(COMMAND ${run} --scene EngineDemo --frames 30 --screenshot ${OUT} --data-dir ${DATA}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "velmora exited with ${rc}: ${err}")
endif()
if(NOT HEADLESS AND err MATCHES "running headless")
  message(FATAL_ERROR "no window under the virtual display: ${err}")
endif()
execute_process(COMMAND ${PNG_CHECK} ${OUT} ${WIDTH} ${HEIGHT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${err}")
endif()
