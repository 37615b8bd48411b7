# The browser build of the game and its headless twin for node.
#   site/        the folder any static server can serve: our page, the game's .js, .wasm and .data
#   obstacle-rush-node.js   the same game for node (headless runs, traces), files straight from disk

# The game reads its content from "content" beside it: a copy of the design data with the
# synthesised sounds (tools/sound_synth writes them into the same folder).
set(OR_WEB_CONTENT ${PROJECT_BINARY_DIR}/content)
file(GLOB_RECURSE or_content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/content.stamp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/content ${OR_WEB_CONTENT}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/content.stamp
  DEPENDS ${or_content_files}
  COMMENT "Copying the content for the browser build")
add_custom_target(or_web_content DEPENDS ${PROJECT_BINARY_DIR}/content.stamp)

# The page's copy of the content: the same, with the music loops at 22.05 kHz mono (a quarter of
# the download). The node build keeps the desktop's clips, so its traces stay the desktop's.
set(OR_SITE_CONTENT ${PROJECT_BINARY_DIR}/site-content)
set(or_music music_home.wav music_race.wav)
set(or_music_in)
foreach(m ${or_music})
  list(APPEND or_music_in ${OR_WEB_CONTENT}/sounds/${m})
endforeach()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/site-content.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${OR_SITE_CONTENT}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${OR_WEB_CONTENT} ${OR_SITE_CONTENT}
  COMMAND ${OR_NODE} ${CMAKE_CURRENT_LIST_DIR}/shrink_music.js ${OR_SITE_CONTENT}/sounds ${or_music}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/site-content.stamp
  DEPENDS ${PROJECT_BINARY_DIR}/content.stamp ${or_music_in} ${CMAKE_CURRENT_LIST_DIR}/shrink_music.js
  COMMENT "Preparing the page's content")
add_custom_target(or_site_content DEPENDS ${PROJECT_BINARY_DIR}/site-content.stamp)
add_dependencies(or_site_content or_web_content)

set(OR_SITE ${PROJECT_BINARY_DIR}/site)
set(OR_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(OR_WEB_PLATFORM ${PROJECT_SOURCE_DIR}/src/engine/platform/web)

add_executable(obstacle-rush app/main.cpp)
target_link_libraries(obstacle-rush PRIVATE game_app)
add_dependencies(obstacle-rush or_site_content)
set_target_properties(obstacle-rush PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${OR_SITE}
  LINK_DEPENDS "${PROJECT_BINARY_DIR}/site-content.stamp;${OR_WEB_PLATFORM}/browser.js")
target_link_options(obstacle-rush PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lidbfs.js
  # What emscripten's own SDL2 port would add: SDL2's web code calls these page functions.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${OR_WEB_PLATFORM}/sdl2_library_funcs.json
  # What the page and the platform's JavaScript call (engine/ui/web/PageQueries.cpp,
  # engine/platform/web/FetchHttpClient.cpp).
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_or_widget_rect,_or_fetch_done
  "SHELL:--pre-js ${OR_WEB_PLATFORM}/browser.js"
  # The fonts sit where the desktop build finds them on Debian.
  "SHELL:--preload-file ${OR_SITE_CONTENT}@/content"
  "SHELL:--preload-file ${OR_FONT_DIR}/DejaVuSans.ttf@${OR_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${OR_FONT_DIR}/DejaVuSans-Bold.ttf@${OR_FONT_DIR}/DejaVuSans-Bold.ttf")

add_executable(obstacle-rush-node app/main.cpp)
target_link_libraries(obstacle-rush-node PRIVATE game_app)
add_dependencies(obstacle-rush-node or_web_content)
set_target_properties(obstacle-rush-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  LINK_DEPENDS ${OR_WEB_PLATFORM}/node.js)
target_link_options(obstacle-rush-node PRIVATE
  # Compiled at once from the file: node has a fetch() that cannot read files, which the
  # asynchronous start would try.
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # The renderer is linked in though a headless run never opens it.
  -sMAX_WEBGL_VERSION=2
  # What the platform's JavaScript calls back (engine/platform/web/FetchHttpClient.cpp).
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_or_fetch_done
  "SHELL:--pre-js ${OR_WEB_PLATFORM}/node.js")

# Our page beside the game.
file(GLOB or_page_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/page/*)
add_custom_command(OUTPUT ${OR_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_LIST_DIR}/page ${OR_SITE}
  DEPENDS ${or_page_files}
  COMMENT "Copying the page")
add_custom_target(or_web_page ALL DEPENDS ${OR_SITE}/index.html)

# The page's icons for a phone's home screen (the picture of page/icon.svg).
add_custom_command(OUTPUT ${OR_SITE}/icon-192.png ${OR_SITE}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OR_SITE}
  COMMAND ${OR_NODE} ${CMAKE_CURRENT_LIST_DIR}/make_icons.js ${OR_SITE} 192 512
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_icons.js
  COMMENT "Drawing the page's icons")
add_custom_target(or_web_icons ALL DEPENDS ${OR_SITE}/icon-192.png ${OR_SITE}/icon-512.png)

# The downloads' sizes for the page's loading bar.
add_custom_command(TARGET obstacle-rush POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${OR_SITE} -P ${CMAKE_CURRENT_LIST_DIR}/site_sizes.cmake
  VERBATIM)
