# `cpack -G DEB` (scripts/package): a Debian package of the installed tree.
# The staged binaries lose their .comment sections (DebianStripComments.cmake),
# and their dependencies are computed by DebianDependencies.cmake: the
# program's libraries are required, those of the office module only
# recommended, with LibreOffice Writer, since the program runs without an
# office.
# A lab that builds its own package puts its name and address here; the
# default's domain is one reserved for examples, so it reaches no one.
set(BLOCKLAB_PACKAGE_MAINTAINER "The blocklab authors <blocklab@example.org>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blocklab)
set(CPACK_PACKAGE_CONTACT ${BLOCKLAB_PACKAGE_MAINTAINER})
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
set(CPACK_BLOCKLAB_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStripComments.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/DebianDependencies.cmake)
include(CPack)
