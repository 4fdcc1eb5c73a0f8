# The Windows program: its resources, and an install tree that is the
# portable folder: the executable with the DLLs it imports, Qt's plugins,
# the theory document beside it, the instructor's tool blocklab-pack.exe
# with its guide and example packs (installed by its own folder's rules) and
# the scheme pictures with their pack, so that started from its own folder
# it finds them in the working directory.

# The target triple names the architecture, and the manifest says the same
# (Windows would refuse to start an exe whose manifest names another one).
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE mingw_triple
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(mingw_triple MATCHES "^x86_64-")
  set(manifest_architecture amd64)
  set(pe_machine x64)
elseif(mingw_triple MATCHES "^i686-")
  set(manifest_architecture x86)
  set(pe_machine x86)
else()
  message(FATAL_ERROR "no Windows architecture known for ${mingw_triple}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/blocklab.manifest.in blocklab.manifest @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/blocklab.rc.in blocklab.rc @ONLY)
target_sources(blocklab PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/blocklab.rc
  ${CMAKE_CURRENT_LIST_DIR}/ComApartment.h)
target_include_directories(blocklab PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(blocklab PRIVATE ole32)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/blocklab.rc APPEND PROPERTY OBJECT_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/program_icon.ico ${CMAKE_CURRENT_BINARY_DIR}/blocklab.manifest)

install(TARGETS blocklab RUNTIME DESTINATION .)
# Qt's plugins, each in the folder Qt looks in beside the executable.
function(blocklab_install_plugin target folder)
  install(IMPORTED_RUNTIME_ARTIFACTS ${target} LIBRARY DESTINATION ${folder})
endfunction()
blocklab_install_plugin(Qt6::QWindowsIntegrationPlugin platforms)
blocklab_install_plugin(Qt6::QWindowsVistaStylePlugin styles)
blocklab_install_plugin(Qt6::QICOPlugin imageformats)

install(FILES ${theory_document} DESTINATION .)
file(GLOB scheme_pictures ${PROJECT_SOURCE_DIR}/examples/s*_*.bmp)
install(FILES ${scheme_pictures} ${PROJECT_SOURCE_DIR}/examples/blocklab-pack.txt DESTINATION .)

# Last, the DLLs that all of the above import: Qt's and the compiler's
# runtime, from where the toolchain of this architecture keeps them.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(mingw_runtime_dir ${libstdcxx_dll} DIRECTORY)
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_dll_dir ${qt_core_dll} DIRECTORY)
install(CODE "
  include(${CMAKE_CURRENT_LIST_DIR}/ImportedDlls.cmake)
  blocklab_copy_imported_dlls(FOLDER \${CMAKE_INSTALL_PREFIX} MACHINE ${pe_machine}
    OBJDUMP ${CMAKE_OBJDUMP} STRIP ${CMAKE_STRIP}
    SEARCH ${qt_dll_dir} ${mingw_runtime_dir} /usr/${mingw_triple}/lib)")
