# `cpack -G DEB` (scripts/package): a Debian package of the installed tree.
# Its dependencies are computed from the staged binaries by
# DebianDependencies.cmake: the program's libraries are required, those of the
# office module only recommended, with LibreOffice Writer, since the program
# runs without an office.
set(BLOCKLAB_PACKAGE_CONTACT "blocklab developers <blocklab@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blocklab)
set(CPACK_PACKAGE_CONTACT ${BLOCKLAB_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "laboratory exercise on transforming block diagrams")
set(CPACK_PACKAGE_DESCRIPTION
    "A training program for a course on automatic control (Russian interface).
The student reads the theory in LibreOffice Writer, then works through five
transformations of block diagrams of linear systems, typing the signals that
enter and leave each element of the equivalent diagram; the program checks
every answer.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
# The windows are fixed layouts: their texts fit only in the metric-compatible
# fonts the program puts in place of the Windows ones. They are
# fonts-liberation2 on Debian 12 and fonts-liberation 2.x on Debian 13, where
# fonts-liberation2 is only a transitional package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation (>= 1:2) | fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libreoffice-writer)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianDependencies.cmake)
include(CPack)
