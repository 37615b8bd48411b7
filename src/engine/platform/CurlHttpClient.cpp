/*
 * Carries out HttpClient's requests with libcurl on one background thread. start() and stop() only
 * queue work under the worker's mutex and wake the thread. Its loop empties both queues, begins
 * and drops transfers, lets libcurl move data and hands finished results to the base class's
 * post(). The easy handles and the active table belong to that thread until the destructor has
 * joined it.
 */
#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/BuildInfo.h"

namespace engine {
namespace {

// libcurl's own one-time set-up is process-wide and must run once before any handle, whatever the engine.
void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl holds raw pointers to this object and its error buffer, so it must keep its address
// until drop(); moving its unique_ptr into the active map does not move it.
struct Transfer {
    HttpClient::RequestId id = 0;
    CURL* easy = nullptr;
    std::string body;
    std::size_t cap = 0;
    bool too_large = false;
    char error[CURL_ERROR_SIZE] = {};
};

// Returning fewer bytes than offered makes libcurl fail the transfer; too_large keeps the reason
// for result_of(). With a cap of 1000 and 900 bytes held, a chunk of 100 is appended and one of
// 101 aborts.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->cap) {
        t->too_large = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

HttpResult result_of(Transfer& t, CURLcode code) {
    HttpResult r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.http_code);
    const std::string detail = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(code));
    // Must precede the general failure case: a transfer aborted by on_body() ends with a write
    // error, which would otherwise be reported as a ConnectionError.
    if (t.too_large || code == CURLE_FILESIZE_EXCEEDED) {
        r.status = HttpResult::Status::DataError;
        r.error = "body larger than " + std::to_string(t.cap) + " bytes";
        return r;
    }
    if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        r.status = HttpResult::Status::DataError;
        r.error = "refused address: " + detail;
        return r;
    }
    if (code != CURLE_OK) {
        r.status = code == CURLE_TOO_MANY_REDIRECTS ? HttpResult::Status::ProtocolError
                                                     : HttpResult::Status::ConnectionError;
        r.error = detail;
        return r;
    }
    r.body = std::move(t.body);
    // To libcurl an HTTP error status is still a completed transfer, so a 404 arrives here with
    // CURLE_OK and keeps its body.
    if (r.http_code >= 300) {
        r.status = HttpResult::Status::ProtocolError;
        r.error = "HTTP " + std::to_string(r.http_code);
        return r;
    }
    r.status = HttpResult::Status::Success;
    return r;
}

}  // namespace

struct CurlHttpClient::Worker {
    CurlHttpClient& owner;
    HttpLimits limits;
    std::string user_agent = std::string("obstacle-rush/") + build_info::kVersionName;
    CURLM* multi = nullptr;

    std::mutex mutex;  // guards the three fields below
    std::vector<std::pair<RequestId, std::string>> incoming;
    std::vector<RequestId> stopping;
    bool quit = false;

    std::map<RequestId, std::unique_ptr<Transfer>> active;  // worker thread only
    std::thread thread;

    Worker(CurlHttpClient& o, HttpLimits l) : owner(o), limits(l) {
        global_init();
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }

    // The thread is joined before anything is freed, since it uses the handles without a lock.
    // Leaving run() does not end active transfers, so they are dropped here, before their multi
    // handle goes.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [id, t] : active) drop(*t);
        active.clear();
        curl_multi_cleanup(multi);
    }

    void drop(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    void begin(RequestId id, const std::string& url) {
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->cap = limits.max_body_bytes;
        t->easy = curl_easy_init();
        if (!t->easy) {
            owner.post(id, HttpResult{HttpResult::Status::ConnectionError, 0, {}, "cannot start a transfer"});
            return;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A server must never be able to send us to a local file.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(e, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FILE);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits.max_redirects));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.total_timeout_ms);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for time-outs, which do not suit a worker thread.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_body_bytes));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, user_agent.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_body);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        // The handle never joined the multi handle in this case, so it is cleaned up directly
        // instead of through drop().
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            owner.post(id, HttpResult{HttpResult::Status::ConnectionError, 0, {}, "cannot start a transfer"});
            return;
        }
        active.emplace(id, std::move(t));
    }

    void run() {
        for (;;) {
            std::vector<std::pair<RequestId, std::string>> starts;
            std::vector<RequestId> stops;
            {
                std::lock_guard lock(mutex);
                if (quit) return;
                // Swapping empties the queues in one short step, so the lock is not held during
                // the libcurl calls below.
                starts.swap(incoming);
                stops.swap(stopping);
            }
            // Starts go before stops: a request made and cancelled between two passes is in both
            // lists, and in the other order its stop would find nothing and the transfer would run
            // on.
            for (auto& [id, url] : starts) begin(id, url);
            for (RequestId id : stops) {
                auto it = active.find(id);
                if (it == active.end()) continue;
                drop(*it->second);
                active.erase(it);
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
                // The code, result and id are taken before drop() and erase(): msg is invalid once
                // its handle is removed, and erasing destroys the Transfer.
                const CURLcode code = msg->data.result;
                HttpResult r = result_of(*t, code);
                const RequestId id = t->id;
                drop(*t);
                active.erase(id);
                owner.post(id, std::move(r));
            }
            // Sleeps until a socket is ready, a curl timer is due or the main thread wakes us.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

CurlHttpClient::CurlHttpClient(HttpLimits limits) : HttpClient(limits) {
    worker_ = std::make_unique<Worker>(*this, limits);
}

// The worker posts into the base class's queue, so it must be joined while the base still exists.
CurlHttpClient::~CurlHttpClient() { worker_.reset(); }

void CurlHttpClient::start(RequestId id, const std::string& url) {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->incoming.emplace_back(id, url);
    }
    // libcurl remembers a wake-up sent while the worker is not polling and ends the next poll at
    // once, so an id queued just after the swap does not wait out the 1000 ms.
    curl_multi_wakeup(worker_->multi);
}

void CurlHttpClient::stop(RequestId id) {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping.push_back(id);
    }
    curl_multi_wakeup(worker_->multi);
}

}  // namespace engine
