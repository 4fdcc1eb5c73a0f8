# blocklab_copy_imported_dlls(FOLDER dir MACHINE x64|x86 OBJDUMP tool STRIP tool
#                             SEARCH dirs...):
# copies into FOLDER every DLL that the executables and DLLs already in it
# (plugin folders included) import, directly or through another DLL, and
# that lies in one of the SEARCH folders. A DLL found in none of them is one
# of Windows' own. Windows matches DLL names in any case; so does this.
# Every binary in FOLDER and every DLL to be copied must be built for
# MACHINE: Windows would refuse to load one of the other architecture.
# The copies lose their symbols, which only a debugger wants.

# Sets out to the machine a PE file is built for: x64, x86, or the type
# field in hex; "none" when the file is no PE image.
function(blocklab_pe_machine file out)
  file(READ ${file} dos_header HEX LIMIT 64)
  string(LENGTH "${dos_header}" length)
  if(NOT dos_header MATCHES "^4d5a" OR length LESS 128)
    set(${out} none PARENT_SCOPE)
    return()
  endif()
  # e_lfanew, the PE header's offset, is the little-endian word at 60.
  set(pe_offset "")
  foreach(at 126 124 122 120)
    string(SUBSTRING "${dos_header}" ${at} 2 byte)
    string(APPEND pe_offset ${byte})
  endforeach()
  math(EXPR pe_offset "0x${pe_offset}")
  file(READ ${file} pe_header HEX OFFSET ${pe_offset} LIMIT 6)
  if(NOT pe_header MATCHES "^50450000([0-9a-f][0-9a-f][0-9a-f][0-9a-f])$")
    set(${out} none PARENT_SCOPE)
  elseif(CMAKE_MATCH_1 STREQUAL "6486")
    set(${out} x64 PARENT_SCOPE)
  elseif(CMAKE_MATCH_1 STREQUAL "4c01")
    set(${out} x86 PARENT_SCOPE)
  else()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  endif()
endfunction()

function(blocklab_require_machine file machine)
  blocklab_pe_machine(${file} found)
  if(NOT found STREQUAL machine)
    message(FATAL_ERROR "${file} is built for ${found}, not for ${machine}")
  endif()
endfunction()

function(blocklab_copy_imported_dlls)
  cmake_parse_arguments(ARG "" "FOLDER;MACHINE;OBJDUMP;STRIP" "SEARCH" ${ARGN})
  set(available)
  foreach(dir IN LISTS ARG_SEARCH)
    file(GLOB dlls ${dir}/*.dll ${dir}/*.DLL)
    foreach(dll IN LISTS dlls)
      get_filename_component(name ${dll} NAME)
      string(TOLOWER ${name} key)
      if(NOT DEFINED path_of_${key})
        set(path_of_${key} ${dll})
        list(APPEND available ${key})
      endif()
    endforeach()
  endforeach()

  file(GLOB_RECURSE pending ${ARG_FOLDER}/*.exe ${ARG_FOLDER}/*.dll)
  foreach(binary IN LISTS pending)
    blocklab_require_machine(${binary} ${ARG_MACHINE})
  endforeach()
  set(copied)
  while(pending)
    list(POP_FRONT pending binary)
    execute_process(COMMAND ${ARG_OBJDUMP} -p ${binary} OUTPUT_VARIABLE dump
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
    foreach(import IN LISTS imports)
      string(REPLACE "DLL Name: " "" name "${import}")
      string(STRIP "${name}" name)
      string(TOLOWER ${name} key)
      # list(FIND), not if(IN_LIST): install scripts run without policies.
      list(FIND available ${key} known)
      list(FIND copied ${key} done)
      if(known GREATER -1 AND done EQUAL -1)
        list(APPEND copied ${key})
        blocklab_require_machine(${path_of_${key}} ${ARG_MACHINE})
        file(COPY ${path_of_${key}} DESTINATION ${ARG_FOLDER})
        get_filename_component(file_name ${path_of_${key}} NAME)
        execute_process(COMMAND ${ARG_STRIP} --strip-unneeded ${ARG_FOLDER}/${file_name}
                        COMMAND_ERROR_IS_FATAL ANY)
        list(APPEND pending ${ARG_FOLDER}/${file_name})
      endif()
    endforeach()
  endwhile()
  message(STATUS "DLLs copied beside the executable: ${copied}")
endfunction()
