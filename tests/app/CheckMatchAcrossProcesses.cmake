# Plays one match with the game's "match" command in two separate processes, at 30 frames a second
# and unthrottled, and fails unless both reach the end with the expected winner and write the same
# match log to the byte; each malformed command line must be a usage error (exit code 2).
# -DGAME=<vexlings> -DWORK=<scratch folder>
# -DMATCH=<the match's arguments, separated by ','> -DWINNER=<what the winner line must match>
# -DBAD=<malformed command lines, separated by '|', their arguments by ','>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{VEXLINGS_DATA_DIR} ${WORK}/data)
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
# A battle still leaves reference cycles behind when it is torn down (see the battle tests), so an
# instrumented game is checked for memory errors here, not for leaks.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
string(REPLACE "," ";" match "${MATCH}")
foreach(run IN ITEMS 30 0)
  execute_process(COMMAND ${GAME} match ${match} --fps ${run} --log ${WORK}/match-${run}.log
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the match at --fps ${run} failed (${result}):\n${output}${errors}")
  endif()
  if(NOT output MATCHES "ended: yes" OR NOT output MATCHES "winner: ${WINNER}")
    message(FATAL_ERROR "the match at --fps ${run} did not end with the winner ${WINNER}:\n${output}")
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
string(REPLACE "|" ";" bad "${BAD}")
foreach(line IN LISTS bad)
  string(REPLACE "," ";" arguments "${line}")
  execute_process(COMMAND ${GAME} ${arguments} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 2 OR NOT errors MATCHES "usage: ")
    message(FATAL_ERROR "'${line}' gave ${result} and not the usage line:\n${errors}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
