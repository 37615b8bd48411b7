#pragma once
#include <memory>

#include "engine/platform/HttpClient.h"

namespace engine {

// HttpClient on libcurl. One worker thread drives every transfer through one multi handle, so a
// stalled server delays only its own request. Protocols are limited to http, https and file
// (redirects to http and https only), certificates and host names are verified, the time-outs
// and the body cap of HttpLimits apply. Destruction aborts what is in flight and joins the worker.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

protected:
    void start(RequestId id, const std::string& url) override;
    void stop(RequestId id) override;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
