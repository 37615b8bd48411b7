/*
 * Checks a web address and starts a program to show it. open() takes the address through
 * acceptable() and command_for() to the launcher, which is spawn() unless the constructor was
 * given another.
 */
#include "engine/platform/OpenAddress.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/Browser.h"
#else
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;
#endif

namespace engine {

OpenAddress::OpenAddress() : launcher_(&OpenAddress::spawn) {}
OpenAddress::OpenAddress(Launcher launcher) : launcher_(std::move(launcher)) {}

OpenAddress& OpenAddress::current() { return Engine::current().service<OpenAddress>("OpenAddress"); }

// The prefix must match exactly, in lower case; it also keeps the address from beginning with a
// dash and being read as an option.
bool OpenAddress::acceptable(const std::string& address) {
    const bool scheme = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    if (!scheme) return false;
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

std::vector<std::string> OpenAddress::command_for(const std::string& address) { return {"xdg-open", address}; }

bool OpenAddress::open(const std::string& address) {
    if (!acceptable(address)) {
        Log::error("open address: refused \"" + address + "\" (only http and https addresses are opened)");
        return false;
    }
    // Calling an empty std::function would throw, so that case is reported as a failed start.
    if (!launcher_ || !launcher_(command_for(address))) {
        Log::error("open address: could not start the opener for " + address);
        return false;
    }
    return true;
}

bool OpenAddress::spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
#ifdef __EMSCRIPTEN__
    // The browser is the opener: the address (the last argument) goes to a new tab.
    return browser::open_tab(argv.back());
#else
    std::vector<char*> args;
    // These pointers borrow argv's strings, which outlive the spawn call; the list must end in a
    // null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Waiting on a detached thread collects the ended child, which would otherwise stay a zombie,
    // without blocking the caller.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

}  // namespace engine
