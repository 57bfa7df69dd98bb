# Runs steelwing once and checks how it ended. Used by the scenario tests:
#   cmake -DEXPECTED_EXIT=N [-DSTDOUT_MATCHES=regex] [-DSTDERR_MATCHES=regex] [-DFRESH_SAVE=file]
#         -P run_steelwing.cmake -- /path/to/steelwing args...
# FRESH_SAVE is removed (with its journal files) before the run, so each test starts from an
# empty store. The test fails unless the exit status is N and each given regex matches its
# stream (the game's log and the summary go to stdout, errors and failing lines to stderr).
set(command "")
set(collecting OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(collecting)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(collecting ON)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "no command after --")
endif()

if(DEFINED FRESH_SAVE)
  file(REMOVE "${FRESH_SAVE}" "${FRESH_SAVE}-wal" "${FRESH_SAVE}-shm" "${FRESH_SAVE}-journal")
endif()

execute_process(COMMAND ${command}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
set(shown "--- stdout:\n${out}--- stderr:\n${err}")

if(NOT status STREQUAL "${EXPECTED_EXIT}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED_EXIT}\n${shown}")
endif()
if(DEFINED STDOUT_MATCHES AND NOT out MATCHES "${STDOUT_MATCHES}")
  message(FATAL_ERROR "stdout does not match '${STDOUT_MATCHES}'\n${shown}")
endif()
if(DEFINED STDERR_MATCHES AND NOT err MATCHES "${STDERR_MATCHES}")
  message(FATAL_ERROR "stderr does not match '${STDERR_MATCHES}'\n${shown}")
endif()
message(STATUS "exit status ${status} as expected\n${shown}")
