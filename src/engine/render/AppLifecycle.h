#pragma once
#include <functional>

namespace engine {

// Application focus notifications: the window reports losing focus as "background" and getting
// it back as "foreground". Listeners run on the main thread, in the order they were added.
class AppLifecycle {
public:
    using Listener = std::function<void(bool foreground)>;
    // Returns an id for remove().
    static int add(Listener listener);
    static void remove(int id);
    static void notify(bool foreground);
    static bool in_foreground();
};

}  // namespace engine
