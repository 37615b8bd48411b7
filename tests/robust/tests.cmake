# The real command line against what an attacker or an unlucky user gives it.
add_test(NAME robust.cli_refusals
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_refusals.sh $<TARGET_FILE:obstacle-rush> ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/templates)
set_tests_properties(robust.cli_refusals PROPERTIES LABELS robust TIMEOUT 300)

# The game installed, moved elsewhere and run: it reads its own content, never the source tree.
add_test(NAME robust.install_relocated COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_relocated.sh ${PROJECT_BINARY_DIR})
set_tests_properties(robust.install_relocated PROPERTIES LABELS robust TIMEOUT 300)
