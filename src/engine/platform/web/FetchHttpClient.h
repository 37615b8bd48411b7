#pragma once
#include "engine/platform/HttpClient.h"

namespace engine {

// HttpClient on the browser's fetch (and node's, for the headless build). The browser applies its
// own rules: TLS and host names are its to verify, redirects stay on http and https (it follows up
// to 20 of them; HttpLimits::max_redirects cannot be lowered there), and a page may read a
// cross-origin answer only when the server allows it (CORS). file:// addresses are read from the
// build's own file system (the page's packaged files; the disk in node). The time-out and the
// body cap of HttpLimits apply. In lockstep outside a page (the headless node build) network
// addresses fail at once: one thread cannot both wait for a fetch and let it run. Results come back through the browser's event
// loop and are delivered on the main thread like every HttpClient's. Destruction aborts what is in
// flight.
class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(HttpLimits limits = {});
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    // Called by the page's side when a transfer ends (kind is an HttpResult::Status).
    static void finished(int client, double id, int kind, int http_code, const char* body, int body_size,
                         const char* error);

protected:
    void start(RequestId id, const std::string& url) override;
    void stop(RequestId id) override;

private:
    int token_;
};

}  // namespace engine
