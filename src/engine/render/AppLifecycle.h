#pragma once
#include <functional>

namespace engine {

// Application focus notifications: the window reports losing focus as "background" and getting
// it back as "foreground". Listeners run on the main thread, in the order they were added. The
// focus state and the listeners belong to the running engine (a new engine starts in the
// foreground with no listener); with no engine a debug build stops, and a release build keeps no
// listener (add returns 0), sends nothing and answers "in the foreground".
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
