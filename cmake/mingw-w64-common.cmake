# Cross-compiling for Windows with Debian's mingw-w64 (posix thread model,
# which Qt needs); included by the toolchain file of each architecture,
# which sets mingw_triple and CMAKE_SYSTEM_PROCESSOR first. Libraries built
# for Windows by scripts/windows live under BLOCKLAB_WINDOWS_PREFIX (an
# environment variable, so that CMake's trial builds see it too).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple} $ENV{BLOCKLAB_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
