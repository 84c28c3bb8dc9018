# Run after a test executable is linked: lists its tests and writes the ctest file that runs them
# as shards of about PER_SHARD tests each, by GoogleTest's own sharding (test i of the list runs in
# shard i mod n, so that the cases of one long table fall into different shards).
#   cmake -D EXECUTABLE=... -D NAME=... -D CTEST_FILE=... -D PER_SHARD=6 -D WORKING_DIRECTORY=...
#         [-D ENV=NAME=value] [-D SANITIZER_OPTIONS=ASAN_OPTIONS=...] -P test_shards.cmake
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests: ${status}\n${errors}")
endif()
# A suite's line starts at the margin, each of its tests' lines with two blanks.
string(REGEX MATCHALL "\n  [^ \n]" cases "\n${listing}")
list(LENGTH cases count)
math(EXPR shards "(${count} + ${PER_SHARD} - 1) / ${PER_SHARD}")
if(shards LESS 1)
  set(shards 1)
endif()
set(text "")
math(EXPR last "${shards} - 1")
foreach(index RANGE ${last})
  math(EXPR number "${index} + 1")
  set(test "${NAME}:${number}/${shards}")
  # Each shard keeps what the till keeps in its user's own state folder in a folder of its own,
  # never in the home of whoever runs the tests, and never where another shard running at the
  # same time would find it (a test fixture may still give each test its own).
  set(environment "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};${SANITIZER_OPTIONS}")
  string(APPEND environment ";XDG_STATE_HOME=${WORKING_DIRECTORY}/test-state/${NAME}-${number}")
  if(ENV)
    string(APPEND environment ";${ENV}")
  endif()
  string(APPEND text "add_test([=[${test}]=] [=[${EXECUTABLE}]=])\n"
         "set_tests_properties([=[${test}]=] PROPERTIES ENVIRONMENT \"${environment}\" "
         "WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=])\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${text}")
