# The browser build's checks (label web); the desktop build has none here.
if(NOT EMSCRIPTEN)
  return()
endif()

set(OR_NATIVE_GAME "${PROJECT_SOURCE_DIR}/build/dev/obstacle-rush" CACHE FILEPATH
    "The desktop game whose trace the WebAssembly build must repeat")
set(web_work ${CMAKE_CURRENT_BINARY_DIR}/web)
set(web_node ${PROJECT_BINARY_DIR}/node)

# npm's playwright-core, once per build folder (it brings no browser: the test drives Debian's).
add_test(NAME web_tools
  COMMAND ${CMAKE_COMMAND} -E env PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
          sh -c "mkdir -p '${web_node}' && cp '${CMAKE_CURRENT_LIST_DIR}/package.json' '${web_node}/' && cd '${web_node}' && npm install --no-audit --no-fund --loglevel=error")
set_tests_properties(web_tools PROPERTIES LABELS web FIXTURES_SETUP web_tools TIMEOUT 300)

add_test(NAME web_same_trace_as_desktop
  COMMAND ${OR_NODE} ${CMAKE_CURRENT_LIST_DIR}/same_trace.js ${OR_NATIVE_GAME}
          ${PROJECT_BINARY_DIR}/obstacle-rush-node.js ${web_work}/trace ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(web_same_trace_as_desktop PROPERTIES LABELS web TIMEOUT 600)

add_test(NAME web_browser_touch_and_saves
  COMMAND ${OR_NODE} ${CMAKE_CURRENT_LIST_DIR}/browser_test.js ${PROJECT_BINARY_DIR}/site ${web_work}/browser)
set_tests_properties(web_browser_touch_and_saves PROPERTIES LABELS web FIXTURES_REQUIRED web_tools TIMEOUT 600
  ENVIRONMENT "NODE_PATH=${web_node}/node_modules")

# The browser's HttpClient (fetch) against a local server, in node.
add_executable(web_fetch_check ${CMAKE_CURRENT_LIST_DIR}/fetch/fetch_check.cpp)
target_link_libraries(web_fetch_check PRIVATE engine_platform)
target_link_options(web_fetch_check PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_or_fetch_done)
add_test(NAME web_fetch_client
  COMMAND ${OR_NODE} ${CMAKE_CURRENT_LIST_DIR}/fetch_check.js $<TARGET_FILE:web_fetch_check>)
set_tests_properties(web_fetch_client PROPERTIES LABELS web TIMEOUT 120)
