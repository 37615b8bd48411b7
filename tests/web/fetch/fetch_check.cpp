// The browser build's HttpClient (fetch) against a local server, run in node:
//   node web_fetch_check.js BASE_URL CLOSED_URL FILE
// BASE_URL serves /ok ("hello"), /missing (404 "no"), /big (5000 bytes) and /slow (never answers);
// FILE is an absolute path holding "from disk".
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/web/FetchHttpClient.h"

using engine::FetchHttpClient;
using engine::HttpResult;
using Status = HttpResult::Status;

namespace {
// Upper part is the expectation, done and ok are filled in by the request's callback. The
// callbacks keep references into the vector of cases, so it must not grow or be reassigned once
// the first request has started.
struct Case {
    const char* name;
    std::string url;
    Status want;
    long code;
    std::string body;
    bool done = false;
    bool ok = false;
};

std::unique_ptr<FetchHttpClient> client;
std::unique_ptr<FetchHttpClient> doomed;  // destroyed with a request in flight
std::vector<Case> cases;
bool cancelled_called = false;
bool doomed_called = false;
int frames = 0;

void finish() {
    int failed = 0;
    for (const Case& c : cases) {
        if (!c.ok) ++failed;
        std::printf("%s %s\n", c.ok ? "ok" : "FAILED", c.name);
    }
    if (cancelled_called) ++failed, std::printf("FAILED a cancelled request's callback ran\n");
    if (doomed_called) ++failed, std::printf("FAILED a destroyed client's callback ran\n");
    // The two callbacks that must stay silent count as checks of their own: eight cases plus two
    // make ten, so one failure prints "9 passed, 1 failed".
    std::printf("%d passed, %d failed\n", static_cast<int>(cases.size()) + 2 - failed, failed);
    emscripten_force_exit(failed ? 1 : 0);
}

void frame() {
    client->deliver();
    // The third call drops the second client, which is never asked to deliver, while the first one
    // keeps being pumped.
    if (doomed && frames == 2) doomed.reset();
    ++frames;
    bool all = true;
    for (const Case& c : cases) all = all && c.done;
    // At 100 frames a second the limit is about six seconds, far beyond the 500 ms timeout. A case
    // still open then has ok false and is counted as failed.
    if (all || frames > 600) finish();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string base = argv[1];
    engine::HttpLimits limits;
    limits.total_timeout_ms = 500;
    limits.max_body_bytes = 1000;
    client = std::make_unique<FetchHttpClient>(limits);
    cases = {
        {"a 200 answer with its body", base + "/ok", Status::Success, 200, "hello"},
        {"a 404 answer is a protocol error with its body", base + "/missing", Status::ProtocolError, 404, "no"},
        {"a body over the cap is a data error", base + "/big", Status::DataError, 200, ""},
        {"a server that never answers times out", base + "/slow", Status::ConnectionError, 0, ""},
        {"a closed port is a connection error", argv[2], Status::ConnectionError, 0, ""},
        {"an address of another scheme is refused", "ftp://127.0.0.1/x", Status::DataError, 0, ""},
        {"a file address is read from the disk", engine::HttpClient::file_url(argv[3]), Status::Success, 0, "from disk"},
        {"a missing file is a connection error", engine::HttpClient::file_url(std::string(argv[3]) + ".none"),
         Status::ConnectionError, 0, ""},
    };
    for (Case& c : cases) {
        client->get(c.url, [&c](const HttpResult& r) {
            c.done = true;
            // The last term ties error text to the outcome: a success must carry none and a
            // failure must carry some.
            c.ok = r.status == c.want && r.http_code == c.code && r.body == c.body && (r.ok() == r.error.empty());
            if (!c.ok)
                std::printf("  %s: status %d, code %ld, body '%s', error '%s'\n", c.name, static_cast<int>(r.status),
                            r.http_code, r.body.c_str(), r.error.c_str());
        });
    }
    client->cancel(client->get(base + "/ok", [](const HttpResult&) { cancelled_called = true; }));
    doomed = std::make_unique<FetchHttpClient>(limits);
    doomed->get(base + "/ok", [](const HttpResult&) { doomed_called = true; });
    // With false the call returns and main ends while the loop goes on, which is why clients and
    // cases live in globals and not in main.
    emscripten_set_main_loop(frame, 100, false);
    return 0;
}
