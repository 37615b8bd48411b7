# The app on a real data directory: two starts, one first-install entry.
find_program(SQLITE3_SHELL sqlite3)
if(SQLITE3_SHELL)
  add_test(NAME storage.first_install_once
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/first_install.sh $<TARGET_FILE:obstacle-rush> ${OR_APPLICATION_ID})
  set_tests_properties(storage.first_install_once PROPERTIES LABELS storage TIMEOUT 120)
endif()
