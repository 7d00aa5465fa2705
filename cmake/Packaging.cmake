# Installation and packages: the programs (install() in app/ and cli/), the documents beside them,
# the desktop's files (data/), and CPack's Debian package and Windows zip.
#
#   cmake --install build --prefix P
#   cd build && cpack -G DEB                # msapprox_<version>_<architecture>.deb
#   cd build-windows && cpack -G ZIP        # msapprox-<version>-win64.zip
include(GNUInstallDirs)

# Where the project is reached and published. These stand in until it has an address of its own:
# the AppStream identifier is that address's domain reversed, and the screenshot is
# docs/screenshot.png published there.
set(MSAPPROX_CONTACT "msapprox developers <msapprox@example.org>")
set(MSAPPROX_APPSTREAM_ID org.example.msapprox)
set(MSAPPROX_SCREENSHOT_URL ${CMAKE_PROJECT_HOMEPAGE_URL}/screenshot.png)

if(WIN32)
  # The zip's top folder holds what a reader opens first.
  install(FILES README.md DESTINATION .)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
else()
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  add_subdirectory(data)
endif()

set(CPACK_PACKAGE_CONTACT ${MSAPPROX_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mean-square polynomial approximation of 1/(1 + 16x^4)")
set(CPACK_PACKAGE_DESCRIPTION [[
The polynomial of degree N (1 to 500) that approximates f(x) = 1/(1 + 16x^4)
on an interval [a, b] in the least-squares sense. The moments are integrated
by the composite trapezoid or Simpson rule over m segments (1 to 2000), and the
normal equations are solved by Gaussian elimination without pivoting, all in
80-bit extended arithmetic: the results are exactly those of these plain
algorithms, and every floating-point fault is reported where that arithmetic
raises it.

The window (Russian captions) draws the function and the polynomial and shows
the quadrature error figure; msapprox-cli runs the same computation for
scripts and writes JSON or CSV.]])
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(MSAPPROX_QT_WINDOW)
  # The fonts that stand in for the window's Arial and Comic Sans MS (ui/qt/common/Fonts.cpp), and
  # Qt's Russian texts for its dialogs (ui/qt/common/QtTranslations.cpp).
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation, qt6-translations-l10n")
endif()

include(CPack)
