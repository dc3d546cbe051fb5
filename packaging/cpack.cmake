# The Debian package, built by `cpack` (or `make package` from the top folder) out of the
# install rules. Its dependencies come from the shared libraries the programs actually link
# (dpkg-shlibdeps); the maintainer scripts make the udev rule take effect at once.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME novu-gmouse)
set(CPACK_PACKAGE_VENDOR "NOVU")
set(CPACK_PACKAGE_CONTACT "NOVU GMouse developers <gmouse@novu.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration utility for the NOVU gaming mouse")
set(CPACK_PACKAGE_DESCRIPTION
    "NOVU GMouse configures the NOVU gaming mouse from the desktop: four profiles of\n"
    "button functions, six DPI levels, the lighting and macros recorded from the\n"
    "keyboard. It writes the mouse's whole configuration memory and follows what\n"
    "the mouse reports while it runs. Every setting is kept in plain INI files.\n"
    "\n"
    "The package includes the window program, the command-line tool\n"
    "novu-gmousectl and a udev rule that lets the user at the seat open the mouse\n"
    "without root.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/debian/postinst ${PROJECT_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
if(NOVU_PROJECT_URL)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${NOVU_PROJECT_URL})
endif()
include(CPack)
