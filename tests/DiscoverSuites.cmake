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

# Bracket arguments, so that no name or property is read as a list or a variable.
function(quoted out)
  set(words "")
  foreach(word IN LISTS ARGN)
    string(APPEND words " [==[${word}]==]")
  endforeach()
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

quoted(command ${EMULATOR} ${EXECUTABLE})
quoted(properties WORKING_DIRECTORY ${WORKING_DIRECTORY} ${PROPERTIES})
# A suite's line is its name and a dot at the start of the line, a type or value comment after
# it for typed and parameterized suites; the cases follow, indented. Windows' console ends lines
# with a carriage return.
string(REPLACE "\r" "" listing "${listing}")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite ${CMAKE_MATCH_1})
    if(suite MATCHES "(^|/)DISABLED_")
      continue()
    endif()
    quoted(name ${suite})
    quoted(filter "--gtest_filter=${suite}.*")
    string(APPEND content "add_test(${name}${command}${filter})\n"
                          "set_tests_properties(${name} PROPERTIES${properties})\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${content}")
