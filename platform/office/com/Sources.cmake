# The COM Word client, shared by the build on Windows and the tests that
# cross-compile it: sets com_client_sources (absolute paths).
set(com_client_sources
  Adopted.h
  ComFailure.h ComFailure.cpp
  ComValue.h ComValue.cpp
  DispatchCalls.h DispatchCalls.cpp
  EventSink.h EventSink.cpp
  WordIdentifiers.h
  ComWordClient.h ComWordClient.cpp)
list(TRANSFORM com_client_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
