# Headers are included by their path from the source root
# ("platform/controls/Form.h"), and a target finds only the headers of the
# folders it links. A folder's library puts on the include path a folder of
# the build tree that holds just a link to that source folder, under the
# same path, and hands it on to whatever links the library. A header of a
# folder the target does not link is not found: an include against the
# layers fails to build.
#   blocklab_source_folder(target [FOLDERS folder...])
#   FOLDERS, from the source root, are the folders shown; the default is
#   the folder of the calling CMakeLists.txt.
function(blocklab_source_folder target)
  cmake_parse_arguments(S "" "" "FOLDERS" ${ARGN})
  if(NOT S_FOLDERS)
    file(RELATIVE_PATH S_FOLDERS ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(view ${PROJECT_BINARY_DIR}/source-folders/${target})
  foreach(folder IN LISTS S_FOLDERS)
    get_filename_component(parent ${view}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${view})
  elseif(type MATCHES LIBRARY)
    target_include_directories(${target} PUBLIC ${view})
    # moc's output includes a header of the library by its path from the
    # source root too, found through the view; a path from the build folder
    # would differ with that folder's place and change the binaries.
    set_property(TARGET ${target} APPEND PROPERTY AUTOMOC_MOC_OPTIONS -p${S_FOLDERS})
  else()
    target_include_directories(${target} PRIVATE ${view})
  endif()
endfunction()
