# The suite's control part against the fixture gateway with its output corrupted at random, one
# run per group of interfaces, side by side (each in its network namespace): the test program
# must survive what the gateway sends (corruption_run.sh, corruption_judge.py). A rate and seed
# per run: the seed repeats the same choices, the rate keeps the guard timers that corrupted
# test cases run into within the run's time limit.
add_test(NAME corruption_judge_test COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/corruption_judge_test.py)
set_tests_properties(corruption_judge_test PROPERTIES LABELS "run-suite;corruption" TIMEOUT 60)

# VTY on its own and at a low rate: every test case sets the gateway up through it, and each
# corrupted answer costs its test case the prompt's wait.
set(corruption_runs
    "iuh|iuh|0.05|4"
    "m3ua|m3ua|0.03|2"
    "media|mgcp,pfcp|0.1|2"
    "management|ctrl,statsd|0.02|1"
    "vty|vty|0.005|1")
foreach(run IN LISTS corruption_runs)
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 name)
  list(GET fields 1 interfaces)
  list(GET fields 2 rate)
  list(GET fields 3 seed)
  add_test(NAME suite_corrupted_${name}
           COMMAND ${ZUVOZ_OWN_NETNS} ${CMAKE_CURRENT_SOURCE_DIR}/corruption_run.sh ${CMAKE_CURRENT_BINARY_DIR}/suite_corrupted_${name}
                   ${run_suite} ${interfaces} ${rate} ${seed} -- ${options} --time-limit 840)
  # COST: the longest tests of all (three to five minutes), so ctest starts them first.
  set_tests_properties(suite_corrupted_${name} PROPERTIES LABELS "suite;corruption" TIMEOUT 900 SKIP_RETURN_CODE 77 COST 300
                       RESOURCE_LOCK "${default_ports_lock}" ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")
endforeach()

# The concurrent RAB cases, twice each, with M3UA corrupted at rates and seeds that fail some of
# their handlers while the MTC still starts the others (seed 3), and while the main controller
# kills the test case's components one by one at its end (seed 12): the run must go on, every
# verdict with its reason.
foreach(seed 3 12)
  set(name suite_corrupted_m3ua_concurrent_${seed})
  add_test(NAME ${name}
           COMMAND ${ZUVOZ_OWN_NETNS} ${CMAKE_CURRENT_SOURCE_DIR}/corruption_run.sh ${CMAKE_CURRENT_BINARY_DIR}/${name}
                   ${run_suite} m3ua 0.2 ${seed} --case TC_rab_assignment_concurrent --case TC_ps_rab_assignment_concurrent
                   --case TC_rab_assignment_concurrent --case TC_ps_rab_assignment_concurrent -- ${options} --time-limit 400)
  set_tests_properties(${name} PROPERTIES LABELS "suite;corruption" TIMEOUT 480 SKIP_RETURN_CODE 77 COST 100
                       RESOURCE_LOCK "${default_ports_lock}" ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")
endforeach()
