# For the scripts cpack runs on the staged tree: the ELF files in it, the
# shared modules (*.so) apart from the executables. Links are left out; they
# point at files that are listed themselves.
function(debian_staged_binaries executables_out modules_out)
  file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
  set(executables)
  set(modules)
  foreach(file IN LISTS staged)
    if(IS_SYMLINK ${file})
      continue()
    endif()
    file(READ ${file} magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46") # ELF
      continue()
    endif()
    if(file MATCHES "\\.so$")
      list(APPEND modules ${file})
    else()
      list(APPEND executables ${file})
    endif()
  endforeach()
  set(${executables_out} ${executables} PARENT_SCOPE)
  set(${modules_out} ${modules} PARENT_SCOPE)
endfunction()
