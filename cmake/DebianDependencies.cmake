# Run by cpack once the package's tree is staged: dpkg-shlibdeps turns the
# libraries the binaries link into package dependencies. The executables' join
# Depends; the shared modules', which the program loads only when it needs
# them (the office back end), join Recommends.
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
if(NOT executables)
  message(FATAL_ERROR "no executable in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()

# dpkg-shlibdeps wants a debian/control in its working directory, and the
# binaries in a package tree, one with a DEBIAN folder: a copy of them.
set(work ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/debian ${work}/root/DEBIAN)
file(TOUCH ${work}/debian/control)
function(copied_into_root file out)
  file(RELATIVE_PATH relative ${CPACK_TEMPORARY_INSTALL_DIRECTORY} ${file})
  get_filename_component(folder ${work}/root/${relative} DIRECTORY)
  file(COPY ${file} DESTINATION ${folder})
  set(${out} ${work}/root/${relative} PARENT_SCOPE)
endfunction()
set(arguments -O)
foreach(file IN LISTS executables)
  copied_into_root(${file} copy)
  list(APPEND arguments -e${copy})
endforeach()
if(modules)
  list(APPEND arguments -dRecommends)
  foreach(file IN LISTS modules)
    copied_into_root(${file} copy)
    list(APPEND arguments -e${copy})
  endforeach()
endif()
execute_process(COMMAND dpkg-shlibdeps ${arguments}
                WORKING_DIRECTORY ${work}
                OUTPUT_VARIABLE substvars
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed (${result})")
endif()
# One line a field: shlibs:Depends=..., shlibs:Recommends=...
if(substvars MATCHES "shlibs:Depends=([^\n]*)")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
endif()
if(substvars MATCHES "shlibs:Recommends=([^\n]*)")
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", ${CMAKE_MATCH_1}")
endif()
