# libFuzzer targets (clang only): everything is built with coverage feedback
# and the sanitizers, so a fuzz run finds memory faults, not only crashes, and
# undefined behaviour ends the run as a finding instead of a line of output.
option(BLOCKLAB_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)
if(BLOCKLAB_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BLOCKLAB_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
