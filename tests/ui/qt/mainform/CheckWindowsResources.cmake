# Compiles data/windows/msapprox.rc with the Windows resource compiler, reads the result back as a
# resource script and checks that it holds the application manifest as resource type 24,
# identifier 1, language neutral, and the main icon as a 32 x 32 16-colour group icon.
#
#   cmake -DWINDRES=<windres> -DRC=<msapprox.rc> -DWORK=<folder> -P CheckWindowsResources.cmake
file(MAKE_DIRECTORY "${WORK}")
# From another folder, as a build compiles it: the icon and manifest are found beside the script.
execute_process(COMMAND "${WINDRES}" -i "${RC}" -O res -o "${WORK}/msapprox.res"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "msapprox.rc does not compile")
endif()
execute_process(COMMAND "${WINDRES}" -i "${WORK}/msapprox.res" -O rc
                OUTPUT_VARIABLE script RESULT_VARIABLE decompiled)
if(NOT decompiled EQUAL 0)
  message(FATAL_ERROR "the compiled resources cannot be read back")
endif()

string(REGEX MATCHALL "\n1 24 /\\* RT_MANIFEST \\*/" manifests "${script}")
list(LENGTH manifests manifest_count)
if(NOT manifest_count EQUAL 1)
  message(FATAL_ERROR "expected one manifest resource of identifier 1, found ${manifest_count}")
endif()
string(REGEX MATCHALL "LANGUAGE [0-9]+, [0-9]+" languages "${script}")
list(REMOVE_DUPLICATES languages)
if(NOT languages STREQUAL "LANGUAGE 0, 0")
  message(FATAL_ERROR "resources must all be language neutral: ${languages}")
endif()
if(NOT script MATCHES "Microsoft.Windows.Common-Controls")
  message(FATAL_ERROR "the manifest resource does not hold the common-controls dependency")
endif()
if(NOT script MATCHES "\"MAINICON\" 14 /\\* RT_GROUP_ICON \\*/")
  message(FATAL_ERROR "no main icon group")
endif()
# Group entry: width 32 (\040), height 32, 16 colours (\020), planes 1, 4 bits.
if(NOT script MATCHES "\"\\\\040\\\\040\\\\020\\\\000\", 1, 4,")
  message(FATAL_ERROR "the main icon is not one 32 x 32 image of 16 colours")
endif()
