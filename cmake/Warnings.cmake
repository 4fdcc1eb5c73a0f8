# Our own code builds warning-free; third-party headers come in as system includes.
# Warnings stop the build only where we ask for it (scripts/test, CI): a
# packager's compiler or flags may warn where ours does not.
option(BLOCKLAB_WERROR "Treat compiler warnings as errors" OFF)
function(blocklab_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<BOOL:${BLOCKLAB_WERROR}>:-Werror>)
endfunction()
