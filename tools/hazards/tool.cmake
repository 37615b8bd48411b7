# Drawn with the desktop's OpenGL; the browser build has no use for it.
if(EMSCRIPTEN)
  return()
endif()

# Draws each hazard template for the docs (not run by the build): hazard-shots OUTPUT_DIR [kind ...]
add_executable(hazard-shots ${CMAKE_CURRENT_LIST_DIR}/hazard_shots.cpp)
target_compile_options(hazard-shots PRIVATE ${OR_WARNINGS})
target_link_libraries(hazard-shots PRIVATE game_app)
