# Where an install puts the program. The program and its office module live in
# a private folder with the theory document beside the executable, which is
# where the program looks for it; the scheme pictures are shared data that an
# instructor may replace.
include(GNUInstallDirs)
set(BLOCKLAB_PROGRAM_DIR lib/blocklab)
set(BLOCKLAB_SCHEMES_DIR ${CMAKE_INSTALL_DATADIR}/blocklab/schemes)
# The instructor's tool for scheme packs: on the PATH, or beside the program
# in a Windows folder.
if(WIN32)
  set(BLOCKLAB_TOOL_DIR .)
else()
  set(BLOCKLAB_TOOL_DIR ${CMAKE_INSTALL_BINDIR})
endif()
