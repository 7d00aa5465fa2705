# Debian's build flags, from dpkg-buildflags as Debian's own packages get them: _FORTIFY_SOURCE,
# the strong stack protector, format checks, and with hardening=+all full RELRO with immediate
# binding. They apply to the whole build: the programs the tests run are those the packages hold.
#
# They go before everything else on the command lines (ahead of CMAKE_CXX_FLAGS, the build
# type's flags and add_compile_options), so that the project's -ffp-contract=off and
# -fno-fast-math come last and win; any flag that would let the compiler change the arithmetic
# (fast math or one of its parts, fused multiply-adds, excess precision) is left out with a
# warning, for DEB_CXXFLAGS_APPEND and the like can add one. Only GCC builds on the machine's own
# system take them: the Clang builds (sanitizers, fuzzing) and the Windows cross build keep theirs.
find_program(MSAPPROX_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
set(MSAPPROX_DPKG_BUILDFLAGS_DEFAULT OFF)
if(MSAPPROX_DPKG_BUILDFLAGS_PROGRAM AND NOT CMAKE_CROSSCOMPILING
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(MSAPPROX_DPKG_BUILDFLAGS_DEFAULT ON)
endif()
option(MSAPPROX_DPKG_BUILDFLAGS "Build with Debian's flags from dpkg-buildflags (hardening)"
       ${MSAPPROX_DPKG_BUILDFLAGS_DEFAULT})
if(NOT MSAPPROX_DPKG_BUILDFLAGS)
  return()
endif()
if(NOT MSAPPROX_DPKG_BUILDFLAGS_PROGRAM)
  message(FATAL_ERROR "MSAPPROX_DPKG_BUILDFLAGS needs dpkg-buildflags (package dpkg-dev)")
endif()

# Debian's flags of one kind (CPPFLAGS, CXXFLAGS, LDFLAGS) into OUT, as one string, without those
# that would change the arithmetic.
function(msapprox_dpkg_buildflags kind out)
  # -ffile-prefix-map maps the folder dpkg-buildflags runs in to ".": the source folder.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
            ${MSAPPROX_DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE text
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${text}")
  string(CONCAT arithmetic "^-(Ofast|ffast-math|funsafe-math-optimizations|fassociative-math"
                "|freciprocal-math|ffinite-math-only|fno-signed-zeros|fno-trapping-math"
                "|ffp-contract=.*|fexcess-precision=.*)$")
  set(kept ${flags})
  list(FILTER kept EXCLUDE REGEX "${arithmetic}")
  if(NOT kept STREQUAL flags)
    set(dropped ${flags})
    list(FILTER dropped INCLUDE REGEX "${arithmetic}")
    message(WARNING "dpkg-buildflags ${kind}: ${dropped} left out, as it would change the arithmetic")
  endif()
  list(JOIN kept " " kept)
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

msapprox_dpkg_buildflags(CPPFLAGS cppflags)
msapprox_dpkg_buildflags(CXXFLAGS cxxflags)
msapprox_dpkg_buildflags(LDFLAGS ldflags)
set(CMAKE_CXX_FLAGS "${cppflags} ${cxxflags} ${CMAKE_CXX_FLAGS}")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS "${ldflags} ${CMAKE_${kind}_LINKER_FLAGS}")
endforeach()
