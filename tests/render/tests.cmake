# The windowed game under Xvfb: a screenshot and the --stats figures, looked at by render_check.
add_executable(render_check ${CMAKE_CURRENT_LIST_DIR}/check/render_check.cpp)
target_compile_options(render_check PRIVATE ${OR_WARNINGS})
find_program(OR_XVFB_RUN xvfb-run)
add_test(NAME render.window_screenshot
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:obstacle-rush> -DCHECK=$<TARGET_FILE:render_check>
                 -DOUT=${CMAKE_CURRENT_BINARY_DIR}/render_window -DXVFB_RUN=${OR_XVFB_RUN}
                 -P ${CMAKE_CURRENT_LIST_DIR}/check/run_render_check.cmake)
# xvfb-run -a picks a free display racily: one X server test at a time.
set_tests_properties(render.window_screenshot PROPERTIES LABELS render TIMEOUT 200 RESOURCE_LOCK xvfb)

# The eight skins side by side: each must be there and look unlike the others.
add_executable(render_showcase ${CMAKE_CURRENT_LIST_DIR}/check/render_showcase.cpp)
target_compile_options(render_showcase PRIVATE ${OR_WARNINGS})
target_link_libraries(render_showcase PRIVATE game_app)
if(OR_XVFB_RUN)
  add_test(NAME render.skins_distinct
           COMMAND ${OR_XVFB_RUN} -a -s "-screen 0 1600x1024x24" $<TARGET_FILE:render_showcase> ${PROJECT_SOURCE_DIR}/content
                   ${CMAKE_CURRENT_BINARY_DIR}/render_skins.png)
  set_tests_properties(render.skins_distinct PROPERTIES LABELS render TIMEOUT 120 RESOURCE_LOCK xvfb)
endif()

add_test(NAME render.no_display
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:obstacle-rush> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/render_no_display
                 -P ${CMAKE_CURRENT_LIST_DIR}/check/run_no_display.cmake)
set_tests_properties(render.no_display PROPERTIES LABELS render TIMEOUT 120)

# The event pump against real SDL events.
add_executable(render_events ${CMAKE_CURRENT_LIST_DIR}/check/render_events.cpp)
target_compile_options(render_events PRIVATE ${OR_WARNINGS})
target_link_libraries(render_events PRIVATE game_app)
if(OR_XVFB_RUN)
  add_test(NAME render.event_pump COMMAND ${OR_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:render_events>)
  set_tests_properties(render.event_pump PROPERTIES LABELS render TIMEOUT 60 RESOURCE_LOCK xvfb)
endif()
