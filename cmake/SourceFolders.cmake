# Headers are included by their path from the source root
# ("platform/controls/Form.h"), and a target finds only the headers of the
# folders it links. A folder's library puts on the include path a folder of
# the build tree that holds just a link to that source folder, under the
# same path, and hands it on to whatever links the library. A header of a
# folder the target does not link is not found: an include against the
# layers fails to build.
#   blocklab_source_folder(target [FOLDERS folder...] [FILES file...] [PRIVATE])
#   FOLDERS, from the source root, are the folders shown, subfolders and
#   all; FILES, from the calling CMakeLists.txt's folder, are files shown
#   without the rest of their folder. The default is the calling folder.
#   PRIVATE shows them to the target's own sources alone.
function(blocklab_source_folder target)
  cmake_parse_arguments(S "PRIVATE" "" "FOLDERS;FILES" ${ARGN})
  file(RELATIVE_PATH own ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT S_FOLDERS AND NOT S_FILES)
    set(S_FOLDERS ${own})
  endif()
  set(view ${PROJECT_BINARY_DIR}/source-folders/${target})
  if(S_PRIVATE)
    string(APPEND view -private)
  endif()
  set(links)
  foreach(folder IN LISTS S_FOLDERS)
    list(APPEND links ${folder})
  endforeach()
  foreach(name IN LISTS S_FILES)
    list(APPEND links ${own}/${name})
  endforeach()
  foreach(link IN LISTS links)
    # A view made by an earlier configure may hold a link where a folder of
    # links now goes, or the other way round; never write through a link.
    set(place ${view}/${link})
    while(NOT place STREQUAL view)
      if(IS_SYMLINK ${place} AND NOT place STREQUAL "${view}/${link}")
        file(REMOVE ${place})
      endif()
      get_filename_component(place ${place} DIRECTORY)
    endwhile()
    if(IS_DIRECTORY ${view}/${link} AND NOT IS_SYMLINK ${view}/${link})
      file(REMOVE_RECURSE ${view}/${link})
    endif()
    get_filename_component(parent ${view}/${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${link} ${view}/${link} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${view})
  elseif(type MATCHES LIBRARY AND NOT S_PRIVATE)
    target_include_directories(${target} PUBLIC ${view})
    # moc's output includes a header of the library by its path from the
    # source root too, found through the view; a path from the build folder
    # would differ with that folder's place and change the binaries.
    if(S_FILES)
      set(S_FOLDERS ${own})
    endif()
    set_property(TARGET ${target} APPEND PROPERTY AUTOMOC_MOC_OPTIONS -p${S_FOLDERS})
  else()
    target_include_directories(${target} PRIVATE ${view})
  endif()
endfunction()
