#include "engine/platform/Reachability.h"

#include "engine/runtime/Engine.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/Browser.h"
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace engine {

Reachability::Reachability(bool forced_offline) {
    if (forced_offline) forced_ = false;
}

Reachability& Reachability::current() { return Engine::current().service<Reachability>("Reachability"); }

bool Reachability::internet_reachable() const { return forced_ ? *forced_ : any_interface_up(); }

bool Reachability::any_interface_up() {
#ifdef __EMSCRIPTEN__
    // The page cannot list interfaces; the browser says whether it has a network.
    return browser::online();
#else
    ifaddrs* list = nullptr;
    // Without an answer from the system, nothing says the internet is unreachable.
    if (::getifaddrs(&list) != 0) return true;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up;
#endif
}

}  // namespace engine
