# Runs one test program as a single process, all its tests one after another: first in their
# written order, then shuffled with each of the fixed seeds. A test that leans on what an earlier
# test left behind fails here even though it passes alone.
#   cmake -DPROGRAM=<test program> -DSEEDS=<seed;seed;...> [-DEMULATOR=<what runs it>] -P RunWholeProgram.cmake
# EMULATOR is for a cross build's programs (Wine for the Windows build).
foreach(order default ${SEEDS})
  if(order STREQUAL "default")
    set(arguments "")
  else()
    set(arguments --gtest_shuffle --gtest_random_seed=${order})
  endif()
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  # Under a loaded machine Wine itself now and then dies of a signal while it takes down a program
  # that has already passed every test. That one case is run once more, and said; a failed test, an
  # exit status of the program's own, or a second crash still fails.
  if(EMULATOR AND NOT status MATCHES "^[0-9]+$" AND output MATCHES "\\[  PASSED  \\]"
     AND NOT output MATCHES "\\[  FAILED  \\]")
    message("${PROGRAM} (${order} order): the emulator ended with \"${status}\" after every test passed; running it again")
    execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
  endif()
  if(NOT status EQUAL 0)
    message("${output}")
    message(FATAL_ERROR "${PROGRAM} failed as one process in ${order} order (${arguments}): ${status}")
  endif()
endforeach()
