# Software GL's cuts under Xvfb: the world at a lower render scale against the full-size picture,
# the far shadow map kept for a frame against a fresh one.
add_executable(software_gl_check ${CMAKE_CURRENT_LIST_DIR}/check/software_gl_check.cpp)
target_compile_options(software_gl_check PRIVATE ${OR_WARNINGS})
target_link_libraries(software_gl_check PRIVATE game_app)
find_program(OR_XVFB_RUN xvfb-run)
if(OR_XVFB_RUN)
  set(or_software_gl_out ${CMAKE_CURRENT_BINARY_DIR}/software_gl)
  file(MAKE_DIRECTORY ${or_software_gl_out})
  add_test(NAME perf.software_gl
           COMMAND ${OR_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:software_gl_check> ${or_software_gl_out})
  # xvfb-run -a picks a free display racily: one X server test at a time.
  set_tests_properties(perf.software_gl PROPERTIES LABELS perf TIMEOUT 60 RESOURCE_LOCK xvfb)
endif()
