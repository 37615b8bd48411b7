#pragma once
#include <string>

namespace engine {

// The outcome of one HTTP GET, as the game reads it.
struct HttpResult {
    enum class Status {
        Success,          // a 2xx answer (or a readable file) with its whole body
        ConnectionError,  // nothing usable came back: refused, unresolved, timed out, TLS refused
        ProtocolError,    // the server answered with a status of 300 or more (after redirects)
        DataError,        // the answer could not be taken: too large, or an address we refuse
        Cancelled,        // the client went away first (callbacks never see this)
    };

    Status status = Status::ConnectionError;
    long http_code = 0;  // the last response's status; 0 without one (file:// too)
    std::string body;    // the body as received; empty unless Success or ProtocolError
    std::string error;   // what went wrong, for the log; empty on Success

    bool ok() const { return status == Status::Success; }
};

// Bounds on every request.
struct HttpLimits {
    long connect_timeout_ms = 5000;   // to establish the connection
    long total_timeout_ms = 15000;    // for the whole transfer, redirects included
    std::size_t max_body_bytes = 1u << 20;  // a longer body fails the request
    int max_redirects = 5;
};

}  // namespace engine
