#pragma once
// The HttpClient of the platform the game is built for: libcurl on the desktop, fetch in the
// browser. The app adds it with engine.add<engine::PlatformHttpClient>().
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/FetchHttpClient.h"
namespace engine {
using PlatformHttpClient = FetchHttpClient;
}
#else
#include "engine/platform/CurlHttpClient.h"
namespace engine {
using PlatformHttpClient = CurlHttpClient;
}
#endif
