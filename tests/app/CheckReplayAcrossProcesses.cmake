# Plays the sample recorded match with the game's "match --replay" command in two separate
# processes, at 30 frames a second and unthrottled, and fails unless both play it to its end with
# the left side winning and write the same match log to the byte; a malformed command line is a
# usage error (exit code 2).
# -DGAME=<vexlings> -DMATCH=<data/sample/RecordedMatch.json> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{VEXLINGS_DATA_DIR} ${WORK}/data)
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
# A battle still leaves reference cycles behind when it is torn down (see the battle tests), so an
# instrumented game is checked for memory errors here, not for leaks.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
foreach(run IN ITEMS 30 0)
  execute_process(COMMAND ${GAME} match --replay ${MATCH} --fps ${run} --log ${WORK}/match-${run}.log
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the replay at --fps ${run} failed (${result}):\n${output}${errors}")
  endif()
  if(NOT output MATCHES "ended: yes" OR NOT output MATCHES "winner: left")
    message(FATAL_ERROR "the replay at --fps ${run} did not end with the left side winning:\n${output}")
  endif()
  message(STATUS "--fps ${run}:\n${output}")
endforeach()
file(SIZE ${WORK}/match-30.log size)
if(size LESS 10000)
  message(FATAL_ERROR "the match log holds only ${size} bytes")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/match-30.log ${WORK}/match-0.log RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "two processes wrote different match logs (${WORK})")
endif()
foreach(arguments IN ITEMS "match" "match;--replay" "match;--replay;a;--replay;b" "match;--replay;a;--fps;fast" "match;--replay;a;--what;b")
  execute_process(COMMAND ${GAME} ${arguments} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 2 OR NOT errors MATCHES "usage: ")
    message(FATAL_ERROR "'${arguments}' gave ${result} and not the usage line:\n${errors}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
