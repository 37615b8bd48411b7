# The browser build (emscripten): the same library targets the desktop build finds on the system,
# made from the WebAssembly libraries scripts/build-web.sh builds into OR_WEB_PREFIX and the
# system's header-only libraries (linked into OR_WEB_PREFIX/include by the same script).
set(OR_WEB_PREFIX "" CACHE PATH "Where scripts/build-web.sh installed the WebAssembly libraries")
if(NOT EXISTS "${OR_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in OR_WEB_PREFIX (\"${OR_WEB_PREFIX}\"): build with scripts/build-web.sh (make web)")
endif()

function(or_web_library target)
  cmake_parse_arguments(L "" "" "INCLUDE;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  set(libs)
  foreach(l ${L_LIBS})
    list(APPEND libs ${OR_WEB_PREFIX}/lib/lib${l}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${OR_WEB_PREFIX}/include;${L_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

set(I ${OR_WEB_PREFIX}/include)
or_web_library(PkgConfig::SDL2 INCLUDE ${I}/SDL2 LIBS SDL2)
or_web_library(PkgConfig::SDL2_MIXER INCLUDE ${I}/SDL2 LIBS SDL2_mixer SDL2)
or_web_library(PkgConfig::BULLET INCLUDE ${I}/bullet LIBS BulletDynamics BulletCollision LinearMath)
or_web_library(SQLite::SQLite3 LIBS sqlite3)
or_web_library(nlohmann_json::nlohmann_json)
or_web_library(glm::glm)
or_web_library(CLI11::CLI11)
# WebGL 2 needs no function loader, the build has no threads, and HTTP goes through the browser.
or_web_library(PkgConfig::EPOXY)
or_web_library(Threads::Threads)
or_web_library(CURL::libcurl)

# Exceptions are part of the game's error handling; emscripten leaves them off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its standard library has coroutines only under std::experimental (engine/tween/Routine.h), which
# its compiler calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)

find_program(OR_NODE NAMES node nodejs REQUIRED)
