# Installation and packages: the programs (install() in app/ and cli/), the documents beside them,
# the desktop's files, manual pages and completions (data/), and CPack's Debian packages and
# Windows zip.
#
#   cmake --install build --prefix P
#   cd build && cpack -G DEB                # msapprox-cli_<version>_<arch>.deb, msapprox_<...>.deb
#   cd build-windows && cpack -G ZIP        # msapprox-<version>-win64.zip
#
# Everything installed belongs to one of two components, which the Debian packages are made of:
# cli, the command line (package msapprox-cli), and window, the window program with its desktop
# files (package msapprox). The zip holds both.
include(GNUInstallDirs)

# Where the project is reached and published. These stand in until it has an address of its own:
# the AppStream identifier is that address's domain reversed, and the screenshot is
# docs/screenshot.png published there.
set(MSAPPROX_CONTACT "msapprox developers <msapprox@example.org>")
set(MSAPPROX_APPSTREAM_ID org.example.msapprox)
set(MSAPPROX_SCREENSHOT_URL ${CMAKE_PROJECT_HOMEPAGE_URL}/screenshot.png)

# The components this build has, the package of each, and the folder of its documents (Debian's
# /usr/share/doc/PACKAGE).
set(MSAPPROX_CLI_PACKAGE msapprox-cli)
set(MSAPPROX_WINDOW_PACKAGE msapprox)
set(MSAPPROX_COMPONENTS cli)
if(MSAPPROX_FRONT_ENDS)
  list(APPEND MSAPPROX_COMPONENTS window)
endif()
foreach(component IN LISTS MSAPPROX_COMPONENTS)
  string(TOUPPER ${component} name)
  set(MSAPPROX_${name}_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${MSAPPROX_${name}_PACKAGE})
endforeach()

if(WIN32)
  # The zip's top folder holds what a reader opens first.
  install(FILES README.md DESTINATION . COMPONENT cli)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT cli)
else()
  # Each package carries the README, for either may be installed alone.
  foreach(component IN LISTS MSAPPROX_COMPONENTS)
    string(TOUPPER ${component} name)
    install(FILES README.md DESTINATION ${MSAPPROX_${name}_DOCDIR} COMPONENT ${component})
  endforeach()
  add_subdirectory(data)
endif()

# The programs are stripped as Debian's own packages are (dh_strip): also without the compilers'
# version strings, which strip alone keeps in the section .comment.
function(msapprox_strip_comment program component)
  if(TARGET ${program})
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(
          COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()" COMPONENT ${component})
  endif()
endfunction()
if(NOT WIN32)
  msapprox_strip_comment(msapprox-cli cli)
  msapprox_strip_comment(msapprox window)
endif()

set(CPACK_PACKAGE_CONTACT ${MSAPPROX_CONTACT})
set(CPACK_STRIP_FILES ON)

# Two packages from one build: msapprox-cli without Qt, for scripts and machines without a
# display, and msapprox, the window. The window needs nothing of msapprox-cli (it runs the same
# computation itself, and its --save-image is its own), so it does not depend on it; it suggests
# it, for the README and the manual pages treat the two as one tool.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE msapprox)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME ${MSAPPROX_CLI_PACKAGE})
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME ${MSAPPROX_WINDOW_PACKAGE})
# The fonts that stand in for the window's Arial and Comic Sans MS (ui/qt/common/Fonts.cpp), and
# Qt's Russian texts for its dialogs (ui/qt/common/QtTranslations.cpp).
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_WINDOW_PACKAGE_SUGGESTS ${MSAPPROX_CLI_PACKAGE})

# The first line of each description is the package's summary.
set(computation [[
The polynomial of degree N (1 to 500) that approximates f(x) = 1/(1 + 16x^4)
on an interval [a, b] in the least-squares sense. The moments are integrated
by the composite trapezoid or Simpson rule over m segments (1 to 2000), and the
normal equations are solved by Gaussian elimination without pivoting, all in
80-bit extended arithmetic: the results are exactly those of these plain
algorithms, and every floating-point fault is reported where that arithmetic
raises it.]])
string(CONCAT CPACK_DEBIAN_CLI_DESCRIPTION
  "least-squares approximation of 1/(1 + 16x^4), command line\n${computation}\n\n"
  "msapprox-cli runs the computation for scripts and writes its results as\n"
  "JSON or CSV, with error figures and the error against the degree. It needs\n"
  "neither Qt nor a display; the window is in the package msapprox.")
string(CONCAT CPACK_DEBIAN_WINDOW_DESCRIPTION
  "least-squares approximation of 1/(1 + 16x^4), in a window\n${computation}\n\n"
  "The window (Russian captions) draws the function and the polynomial and\n"
  "shows the quadrature error figure; msapprox --save-image writes its chart as\n"
  "PNG, SVG or PDF without a display. The command line for scripts is in the\n"
  "package msapprox-cli.")

include(CPack)
