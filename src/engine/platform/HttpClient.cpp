/*
 * Pairs finished requests with their callbacks on the main thread. get() records the callback and
 * passes the address to the platform's start(); post() queues a result from any thread; deliver()
 * later matches the two by id. done_mutex_ guards only the result queue, so the callback table
 * must stay on the main thread.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

namespace engine {

HttpClient* HttpClient::current() {
    Engine* e = Engine::current_or_null();
    return e ? e->get<HttpClient>() : nullptr;
}

bool HttpClient::acceptable_url(std::string_view url, std::string* why) {
    auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (url.empty()) return refuse("empty address");
    // As unsigned values, bytes from 0x80 up stay above 0x20 instead of turning negative, so UTF-8
    // text is not refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return refuse("address contains a blank or a control character");
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) return refuse("address has no scheme");
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return refuse("scheme '" + scheme + "' is not http, https or file");
    return true;
}

std::string HttpClient::file_url(const std::string& absolute_path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : absolute_path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

HttpClient::RequestId HttpClient::get(const std::string& url, Callback done) {
    const RequestId id = next_id_++;
    callbacks_.emplace(id, Pending{std::move(done), Time::frame_count()});
    std::string why;
    if (!acceptable_url(url, &why)) {
        // Queued rather than called, so the caller has its id before the callback runs.
        post(id, HttpResult{HttpResult::Status::DataError, 0, {}, "refused address: " + why});
        return id;
    }
    start(id, url);
    return id;
}

void HttpClient::cancel(RequestId id) {
    // A result already queued stays there until deliver() finds no callback for it and skips it.
    if (callbacks_.erase(id) > 0) stop(id);
}

void HttpClient::post(RequestId id, HttpResult result) {
    {
        std::lock_guard lock(done_mutex_);
        done_.emplace_back(id, std::move(result));
    }
    done_cv_.notify_all();
}

void HttpClient::wait_for_earlier_frames() {
    const long now = Time::frame_count();
    std::unique_lock lock(done_mutex_);
    done_cv_.wait(lock, [&] {
        for (const auto& [id, p] : callbacks_) {
            // In frame 8, a request from frame 7 holds up delivery until its result is queued; one
            // made in frame 8 does not.
            if (p.frame >= now) continue;
            const bool posted = std::any_of(done_.begin(), done_.end(), [id = id](const auto& d) { return d.first == id; });
            if (!posted) return false;
        }
        return true;
    });
}

void HttpClient::deliver() {
    if (lockstep_) wait_for_earlier_frames();
    std::vector<std::pair<RequestId, HttpResult>> batch;
    {
        std::lock_guard lock(done_mutex_);
        // Callbacks run without the lock, as a get() inside one may post() at once and would lock
        // the mutex twice.
        batch.swap(done_);
    }
    for (auto& [id, result] : batch) {
        auto it = callbacks_.find(id);
        if (it == callbacks_.end()) continue;  // cancelled
        // Taken out of the table first, because the callback may itself call get() or cancel() and
        // change the table.
        Callback fn = std::move(it->second.done);
        callbacks_.erase(it);
        // One caller's fault must not lose the others' answers.
        try {
            if (fn) fn(result);
        } catch (...) {
            Log::error("http: a request's callback failed: " + current_exception_text());
        }
    }
}

}  // namespace engine
