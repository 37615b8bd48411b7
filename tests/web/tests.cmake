# The browser build's checks (label web); the desktop build has none here.
if(NOT EMSCRIPTEN)
  return()
endif()
