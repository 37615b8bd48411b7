# The world drawn at a lower render scale under Xvfb's software GL, against the full-size picture.
add_executable(render_scale_check ${CMAKE_CURRENT_LIST_DIR}/check/render_scale_check.cpp)
target_compile_options(render_scale_check PRIVATE ${OR_WARNINGS})
target_link_libraries(render_scale_check PRIVATE game_app)
find_program(OR_XVFB_RUN xvfb-run)
if(OR_XVFB_RUN)
  set(or_scale_out ${CMAKE_CURRENT_BINARY_DIR}/render_scale)
  file(MAKE_DIRECTORY ${or_scale_out})
  add_test(NAME perf.render_scale
           COMMAND ${OR_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:render_scale_check> ${or_scale_out})
  # xvfb-run -a picks a free display racily: one X server test at a time.
  set_tests_properties(perf.render_scale PROPERTIES LABELS perf TIMEOUT 60 RESOURCE_LOCK xvfb)
endif()
