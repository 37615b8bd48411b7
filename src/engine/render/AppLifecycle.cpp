#include "engine/render/AppLifecycle.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
struct Entry {
    int id;
    AppLifecycle::Listener fn;
};
std::vector<Entry>& listeners() {
    static std::vector<Entry> list;
    return list;
}
int g_next_id = 1;
bool g_foreground = true;
}  // namespace

int AppLifecycle::add(Listener listener) {
    const int id = g_next_id++;
    listeners().push_back({id, std::move(listener)});
    return id;
}

void AppLifecycle::remove(int id) {
    auto& l = listeners();
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->id == id) {
            l.erase(it);
            return;
        }
}

void AppLifecycle::notify(bool foreground) {
    if (foreground == g_foreground) return;  // focus events repeat; listeners hear changes only
    g_foreground = foreground;
    // A listener may add or remove listeners while we call them: call a snapshot.
    const auto snapshot = listeners();
    for (const auto& e : snapshot)
        if (e.fn) e.fn(foreground);
}

bool AppLifecycle::in_foreground() { return g_foreground; }

}  // namespace engine
