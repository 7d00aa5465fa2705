# Compiles the locales named in LOCALES ("ru_RU.UTF-8;de_DE.UTF-8") with localedef into the
# folder LOCPATH, one folder each, and checks that the C library loads them from there: tests
# then reach them with LOCPATH=<folder> LC_ALL=<name>. localedef is given the folder's full path,
# never a bare name, which it would add to the machine's locale archive.
#
#   cmake -DLOCPATH=<absolute folder> -DLOCALES=<names> -P CompileLocales.cmake
if(NOT IS_ABSOLUTE "${LOCPATH}")
  message(FATAL_ERROR "LOCPATH must be an absolute folder, not '${LOCPATH}'")
endif()
find_program(LOCALEDEF localedef REQUIRED)
find_program(LOCALE locale REQUIRED)
file(MAKE_DIRECTORY ${LOCPATH})
foreach(name IN LISTS LOCALES)
  set(target ${LOCPATH}/${name})
  if(NOT EXISTS ${target}/LC_NUMERIC)
    string(REGEX REPLACE "[.].*" "" source ${name})
    string(REGEX REPLACE "^[^.]*[.]" "" charmap ${name})
    # localedef ends with status 1 on mere warnings and still writes the locale: the files decide.
    execute_process(COMMAND ${LOCALEDEF} -i ${source} -f ${charmap} ${target}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT EXISTS ${target}/LC_NUMERIC)
      message(FATAL_ERROR "localedef cannot compile ${name} (status ${status}): ${output}"
                          "The locale sources come with Debian's package locales "
                          "(scripts/install-deps.sh installs it).")
    endif()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${LOCPATH} LC_ALL=${name}
                          ${LOCALE} decimal_point
                  OUTPUT_VARIABLE point ERROR_VARIABLE problems OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(problems OR point STREQUAL "")
    message(FATAL_ERROR "${name} in ${LOCPATH} does not load: ${problems}")
  endif()
  message(STATUS "${name} in ${target}, decimal separator '${point}'")
endforeach()
