#pragma once
// A real HTTP server on 127.0.0.1 for the ads tests: pages by path, a stall that the test
// releases, redirect chains. It serves on its own thread and stops when destroyed.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace ads_test {

class Test_Server {
public:
    Test_Server() {
        server_.Get(R"(/page/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            auto it = pages_.find(req.matches[1]);
            if (it == pages_.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.body, "text/html");
        });
        // Holds the answer until release() (or the safety limit), then serves the page "stalled".
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            {
                std::unique_lock lock(mutex_);
                ++stalled_requests_;
                stalled_cv_.notify_all();
                release_cv_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
            }
            std::lock_guard lock(mutex_);
            auto it = pages_.find("stalled");
            res.set_content(it == pages_.end() ? std::string() : it->second.body, "text/html");
        });
        // /hop/N redirects to /hop/N-1; /hop/0 is the page "end".
        server_.Get(R"(/hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            const int n = std::stoi(req.matches[1]);
            if (n == 0) {
                res.set_content("end of the chain", "text/plain");
                return;
            }
            res.set_redirect("/hop/" + std::to_string(n - 1));
        });
        server_.Get("/to_file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // One request per connection: a client's idle kept-alive connection must not hold up stop().
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() before the accept loop runs would be lost and the join would hang.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Test_Server() {
        release();
        server_.stop();
        thread_.join();
    }

    void page(const std::string& name, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        pages_[name] = {status, std::move(body)};
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string page_url(const std::string& name) const { return url("/page/" + name); }

    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        release_cv_.notify_all();
    }
    // Waits (real time, bounded) until a request has reached /stall.
    bool wait_for_stalled_request() {
        std::unique_lock lock(mutex_);
        return stalled_cv_.wait_for(lock, std::chrono::seconds(10), [this] { return stalled_requests_ > 0; });
    }
    int stalled_requests() {
        std::lock_guard lock(mutex_);
        return stalled_requests_;
    }

private:
    struct Page {
        int status = 200;
        std::string body;
    };
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable release_cv_, stalled_cv_;
    std::map<std::string, Page> pages_;
    bool released_ = false;
    int stalled_requests_ = 0;
};

}  // namespace ads_test
