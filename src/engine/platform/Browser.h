#pragma once
#include <string>

// The browser's side of the platform, built only for the browser (engine/platform/web/). The
// platform classes call it from their browser branches; nothing above engine/ sees it.
namespace engine::browser {

// True in a page, false in node (the headless build runs there).
bool in_page();
// Where browser.js mounted the page's lasting storage before main(); empty outside a page.
std::string data_directory();
// Copies the data directory to lasting storage soon (browser.js keeps one copy running at a time
// and runs one more when changes came in meanwhile). Nothing outside a page.
void persist_data();
// navigator.onLine; true outside a page.
bool online();
// Opens the address in a new tab, with no link back to the game's page.
bool open_tab(const std::string& address);

}  // namespace engine::browser
