# Runs a protocol definition program for one output (h or c) and writes what
# it prints to a file; fails the build when the program fails.
#   cmake -DGEN=<program> -DMODE=<h|c> -DOUT=<file> -P run_gen.cmake
execute_process(COMMAND ${GEN} ${MODE}
  OUTPUT_FILE ${OUT}.tmp
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT}.tmp)
  message(FATAL_ERROR "${GEN} ${MODE} failed: ${rc}")
endif()
file(RENAME ${OUT}.tmp ${OUT})
