#include "engine/render/AppLifecycle.h"

#include <utility>
#include <vector>

#include "engine/core/RunContext.h"

namespace engine {

namespace {
// The run's piece: whether the application has the focus, and who hears when that changes.
struct Focus {
    struct Entry {
        int id;
        AppLifecycle::Listener fn;
    };
    std::vector<Entry> listeners;
    int next_id = 1;
    bool foreground = true;
};

Focus* run_focus() { return RunContext::current_part<Focus>("the focus state (AppLifecycle)"); }
}  // namespace

int AppLifecycle::add(Listener listener) {
    Focus* f = run_focus();
    if (!f) return 0;
    const int id = f->next_id++;
    f->listeners.push_back({id, std::move(listener)});
    return id;
}

void AppLifecycle::remove(int id) {
    Focus* f = run_focus();
    if (!f) return;
    for (auto it = f->listeners.begin(); it != f->listeners.end(); ++it)
        if (it->id == id) {
            f->listeners.erase(it);
            return;
        }
}

void AppLifecycle::notify(bool foreground) {
    Focus* f = run_focus();
    if (!f || foreground == f->foreground) return;  // focus events repeat; listeners hear changes only
    f->foreground = foreground;
    // A listener may add or remove listeners while we call them: call a snapshot.
    const auto snapshot = f->listeners;
    for (const auto& e : snapshot)
        if (e.fn) e.fn(foreground);
}

bool AppLifecycle::in_foreground() {
    const Focus* f = run_focus();
    return !f || f->foreground;
}

}  // namespace engine
