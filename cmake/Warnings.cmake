# Our own code builds warning-free; third-party headers come in as system includes.
function(blocklab_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
endfunction()
