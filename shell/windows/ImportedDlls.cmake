# blocklab_copy_imported_dlls(FOLDER dir OBJDUMP tool STRIP tool SEARCH dirs...):
# copies into FOLDER every DLL that the executables and DLLs already in it
# (plugin folders included) import, directly or through another DLL, and
# that lies in one of the SEARCH folders. A DLL found in none of them is one
# of Windows' own. Windows matches DLL names in any case; so does this.
# The copies lose their symbols, which only a debugger wants.

function(blocklab_copy_imported_dlls)
  cmake_parse_arguments(ARG "" "FOLDER;OBJDUMP;STRIP" "SEARCH" ${ARGN})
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
