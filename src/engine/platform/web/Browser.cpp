#include "engine/platform/Browser.h"

#include <emscripten.h>

#include <cstdlib>

// Module.orPage is filled by browser.js (the page's pre-run script); node has none.
EM_JS(int, or_in_page, (), { return (typeof Module.orPage === 'object') ? 1 : 0; });
EM_JS(char*, or_data_directory, (), {
    const dir = (typeof Module.orPage === 'object') ? Module.orPage.dataDirectory : "";
    const size = lengthBytesUTF8(dir) + 1;
    const p = _malloc(size);
    stringToUTF8(dir, p, size);
    return p;
});
EM_JS(void, or_persist_data, (), {
    if (typeof Module.orPage === 'object') Module.orPage.persist();
});
EM_JS(int, or_online, (), {
    return (typeof navigator === 'object' && typeof navigator.onLine === 'boolean') ? (navigator.onLine ? 1 : 0) : 1;
});
EM_JS(int, or_open_tab, (const char* address), {
    if (typeof window !== 'object') return 0;
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
    // With noopener the browser hands back no window even when it opened one.
    return 1;
});

namespace engine::browser {

bool in_page() { return or_in_page() != 0; }

std::string data_directory() {
    char* p = or_data_directory();
    std::string dir = p ? p : "";
    std::free(p);
    return dir;
}

void persist_data() { or_persist_data(); }
bool online() { return or_online() != 0; }
bool open_tab(const std::string& address) { return or_open_tab(address.c_str()) != 0; }

}  // namespace engine::browser
