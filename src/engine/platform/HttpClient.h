#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/HttpResult.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

// HTTP GET for the game, behind an interface that a platform implements (libcurl on the desktop,
// the browser's fetch on the web).
//
// - get() never blocks and never calls back during the call: the transfer runs elsewhere (a worker
//   thread, the browser) and its result is delivered on the main thread, in the input step of a
//   later frame. A frame therefore never waits on the network.
// - Only http, https and file addresses are taken; redirects may lead to http or https only, at
//   most HttpLimits::max_redirects of them. TLS certificates and host names are verified.
// - Every request ends: with its answer, a failure, or the time-outs of HttpLimits.
// - cancel() guarantees the callback will not run. Destroying the client cancels everything.
//
// Implementations call post() from any thread; delivery, the callback table and cancellation
// live here on the main thread.
class HttpClient : public Subsystem {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResult&)>;

    explicit HttpClient(HttpLimits limits = {}) : limits_(limits) {}
    ~HttpClient() override = default;

    // The running engine's client, or null when it has none.
    static HttpClient* current();

    RequestId get(const std::string& url, Callback done);
    void cancel(RequestId id);
    // Requests whose callback has not run yet.
    std::size_t pending() const { return callbacks_.size(); }
    const HttpLimits& limits() const { return limits_; }

    // Runs the callbacks of finished requests (the engine calls it every frame).
    void deliver();
    // Lockstep (headless runs, which simulate their frames): every request is answered in the
    // frame after it was made, the delivery waiting for the transfer (within HttpLimits) if need
    // be, so a seed and an input script give the same run whatever the network's speed. Off by
    // default: a real-time game never waits.
    void set_lockstep(bool on) { lockstep_ = on; }
    bool lockstep() const { return lockstep_; }
    void input_step() override { deliver(); }

    // True for an http, https or file address without control characters or blanks; otherwise
    // false with the reason.
    static bool acceptable_url(std::string_view url, std::string* why = nullptr);
    // The file:// address of an absolute path, with every byte outside the unreserved set and
    // "/" percent-encoded (blanks in a path would otherwise make it unacceptable).
    static std::string file_url(const std::string& absolute_path);

protected:
    // Starts the transfer; the implementation posts exactly one result for id (unless cancelled).
    virtual void start(RequestId id, const std::string& url) = 0;
    // Stops a transfer that is no longer wanted; posting for it afterwards is harmless.
    virtual void stop(RequestId /*id*/) {}
    // Thread-safe.
    void post(RequestId id, HttpResult result);

private:
    struct Pending {
        Callback done;
        long frame;  // the frame it was asked for in
    };
    void wait_for_earlier_frames();

    HttpLimits limits_;
    bool lockstep_ = false;
    RequestId next_id_ = 1;
    std::unordered_map<RequestId, Pending> callbacks_;
    std::mutex done_mutex_;
    std::condition_variable done_cv_;
    std::vector<std::pair<RequestId, HttpResult>> done_;
};

}  // namespace engine
