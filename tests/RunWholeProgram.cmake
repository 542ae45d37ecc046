# Runs one test program as a single process, all its tests one after another: first in their
# written order, then shuffled with each of the fixed seeds. A test that leans on what an earlier
# test left behind fails here even though it passes alone.
#   cmake -DPROGRAM=<test program> -DSEEDS=<seed;seed;...> [-DEMULATOR=<what runs it>] -P RunWholeProgram.cmake
# (with BRAKMOR_WRITTEN_ORDER_ONLY set in the environment, the written order alone)
# EMULATOR is for a cross build's programs (Wine for the Windows build). A run that is repeated (see
# below) is said on the standard error stream and, when the environment names a file in
# BRAKMOR_REPEAT_LOG, appended to it, so that the lane prints every repeat even of a passing test.

# The number of tests the program holds, for telling a whole run from one cut short.
function(count_listed_tests result)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} --gtest_list_tests RESULT_VARIABLE status
                  OUTPUT_VARIABLE listing ERROR_QUIET)
  set(count -1)
  if(status EQUAL 0)
    # The test names are the indented lines; the unindented ones name their suites.
    string(REGEX MATCHALL "(^|\n)  [^\n]+" tests "${listing}")
    list(LENGTH tests count)
  endif()
  set(${result} ${count} PARENT_SCOPE)
endfunction()

function(note_repeat text)
  message("${text}")
  if(DEFINED ENV{BRAKMOR_REPEAT_LOG})
    file(APPEND "$ENV{BRAKMOR_REPEAT_LOG}" "${text}\n")
  endif()
endfunction()

# BRAKMOR_WRITTEN_ORDER_ONLY in the environment runs the written order alone: for a lane whose
# emulator makes every run slow and whose question is the machine, not the order (the ARM lane; the
# desktop lanes run every order).
if(DEFINED ENV{BRAKMOR_WRITTEN_ORDER_ONLY})
  set(SEEDS "")
endif()

set(listed "")
foreach(order default ${SEEDS})
  if(order STREQUAL "default")
    set(arguments "")
  else()
    set(arguments --gtest_shuffle --gtest_random_seed=${order})
  endif()
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  # Under a loaded machine Wine itself now and then dies of a signal while it takes down a program
  # that has already passed every test. The fault is Wine's, not the program's. Two core dumps of
  # such ends (duel_ArenaGrid_tests.exe under Debian 12's Wine 8.0, status 139 after "[  PASSED  ] 3
  # tests"; 3 of some 80 runs on a loaded machine ended so), read with gdb and the programs' own
  # symbols, show the same thing: the segmentation fault is inside Wine's signal handler (its
  # ntdll.so) on a thread that was already ending, the multimedia timer thread that had called SDL's
  # HandleAlarm. SDL's audio thread (SDL_RunAudio) was ending too, closing its files in Wine's code;
  # both threads' Windows stacks held nothing but the C runtime's thread-exit destructors above
  # their finished runs. The main thread was in Wine's NtTerminateProcess (in the other dump a
  # registry call of Wine's), after the program's exit handlers had run SDL_Quit, which stops both
  # threads. No code of the game or of SDL was running on any thread. So that one case is run once
  # more: the emulator ended by a signal, no test failed and the program's own summary counts as
  # passed every test it lists. A failed test, a test left unrun, an exit status of the program's
  # own, or a second crash still fails.
  if(EMULATOR AND NOT status MATCHES "^[0-9]+$" AND NOT output MATCHES "\\[  FAILED  \\]"
     AND output MATCHES "\\[  PASSED  \\] ([0-9]+) tests?")
    set(passed ${CMAKE_MATCH_1})
    if(listed STREQUAL "")
      count_listed_tests(listed)
    endif()
    if(passed EQUAL listed)
      note_repeat("${PROGRAM} (${order} order): the emulator ended with \"${status}\" after all ${passed} tests passed; running it again")
      execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE output
                      ERROR_VARIABLE output)
      note_repeat("${PROGRAM} (${order} order): the repeat ended with status ${status}")
    else()
      message("${PROGRAM} (${order} order): ${passed} tests passed of ${listed} listed; not repeated")
    endif()
  endif()
  if(NOT status EQUAL 0)
    message("${output}")
    message(FATAL_ERROR "${PROGRAM} failed as one process in ${order} order (${arguments}): ${status}")
  endif()
endforeach()
