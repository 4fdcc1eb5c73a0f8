# Runs the Word client's tests under wine in a fresh prefix: first with no
# Word registered, then with the stand-in registered.
#   cmake -DWINE=... -DWINESERVER=... -DPREFIX=... -DCLIENT_TEST=... -DSTAND_IN=... -P RunUnderWine.cmake
#   cmake -DSKIP=<reason> -P RunUnderWine.cmake
if(SKIP)
  # CI's machine is set up to run everything: there a skip hides a test.
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "CI=true, and this machine cannot run the test: ${SKIP}")
  endif()
  message("SKIPPED: ${SKIP}")
  return()
endif()

set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")

# Ends the prefix's wine server and whatever still runs in it.
function(end_wine)
  execute_process(COMMAND ${WINESERVER} -k OUTPUT_QUIET ERROR_QUIET)
endfunction()

end_wine()
file(REMOVE_RECURSE ${PREFIX})

set(failed)
foreach(step "${CLIENT_TEST};unregistered" "${STAND_IN};/RegServer" "${CLIENT_TEST};registered")
  execute_process(COMMAND ${WINE} ${step} RESULT_VARIABLE result TIMEOUT 120)
  if(NOT result EQUAL 0)
    list(APPEND failed "${step} (${result})")
    break()
  endif()
endforeach()
end_wine()

if(failed)
  message(FATAL_ERROR "failed: ${failed}")
endif()
