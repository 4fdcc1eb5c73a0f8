# Run by cpack on the staged tree, after the binaries were stripped: the
# .comment section, which only names the compilers that built each object,
# goes as well, as Debian's own packages drop it.
include(${CMAKE_CURRENT_LIST_DIR}/DebianStagedBinaries.cmake)
debian_staged_binaries(executables modules)
foreach(file IN LISTS executables modules)
  execute_process(COMMAND ${CPACK_BLOCKLAB_OBJCOPY} --remove-section=.comment ${file}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "objcopy could not remove .comment from ${file} (${result})")
  endif()
endforeach()
