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
  if(NOT status EQUAL 0)
    message("${output}")
    message(FATAL_ERROR "${PROGRAM} failed as one process in ${order} order (${arguments})")
  endif()
endforeach()
