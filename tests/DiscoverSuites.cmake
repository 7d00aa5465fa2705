# Run after a test program is built (cmake -D CONFIG=FILE -P DiscoverSuites.cmake): lists the
# program's GoogleTest cases through the emulator and writes OUTPUT, a CTest file with one test
# for each suite, which runs that suite's cases in one process. CONFIG sets EMULATOR (a list),
# EXECUTABLE, WORKING_DIRECTORY, TIMEOUT (of the listing, in seconds), PROPERTIES (the tests'
# properties, a list) and OUTPUT.
include(${CONFIG})

execute_process(COMMAND ${EMULATOR} ${EXECUTABLE} --gtest_list_tests
                WORKING_DIRECTORY ${WORKING_DIRECTORY}
                TIMEOUT ${TIMEOUT}
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "listing the tests of ${EXECUTABLE} failed (${result}):\n${listing}${errors}")
endif()

# A suite's line is its name and a dot at the start of the line, a type or value comment after
# it for typed and parameterized suites; the cases follow, indented. Windows' console ends lines
# with a carriage return.
string(REPLACE "\r" "" listing "${listing}")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
# OUTPUT takes the emulator, the program and the properties from CONFIG when CTest reads it, so
# that a change of them in CMake reaches the tests at the next configure, where the listing is
# made only when the program is built again. The names are bracket arguments, so that none is
# read as a list or a variable.
set(content "include([==[${CONFIG}]==])\n")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite ${CMAKE_MATCH_1})
    if(suite MATCHES "(^|/)DISABLED_")
      continue()
    endif()
    set(name "[==[${suite}]==]")
    string(APPEND content
           "add_test(${name} \${EMULATOR} \${EXECUTABLE} [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties(${name} PROPERTIES"
           " WORKING_DIRECTORY \${WORKING_DIRECTORY} \${PROPERTIES})\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${content}")
