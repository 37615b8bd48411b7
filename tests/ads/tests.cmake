# The ads tests run a real HTTP server (cpp-httplib, built as a library on Debian).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(test_ads PRIVATE PkgConfig::HTTPLIB)
