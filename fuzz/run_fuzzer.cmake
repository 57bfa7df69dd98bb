# Runs one fuzz target for a bounded number of runs from its corpus:
#   cmake -DFUZZER=path -DRUNS=N -DWORK_DIR=dir -DCORPUS="dir|dir..." [-DMAX_LEN=bytes] -P run_fuzzer.cmake
# New inputs the fuzzer finds go to WORK_DIR (never into the corpus kept in the repository); an
# input that fails is kept there as crash-*, leak-* or timeout-*, named in the output.
file(MAKE_DIRECTORY ${WORK_DIR}/found)
string(REPLACE "|" ";" CORPUS "${CORPUS}")
set(options -runs=${RUNS} -artifact_prefix=${WORK_DIR}/ -timeout=20 -rss_limit_mb=4096 -print_final_stats=1)
if(DEFINED MAX_LEN)
  list(APPEND options -max_len=${MAX_LEN})
endif()
execute_process(COMMAND ${FUZZER} ${options} ${WORK_DIR}/found ${CORPUS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (exit ${status}); the input is in ${WORK_DIR}")
endif()
