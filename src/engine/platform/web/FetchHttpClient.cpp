#include "engine/platform/web/FetchHttpClient.h"

#include <emscripten.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/platform/Browser.h"

// One fetch per request, with an AbortController for stop() and the time-out; the body is read
// chunk by chunk and the transfer aborted once it passes the cap. Outcomes go to or_fetch_done.
// kind: 0 Success, 1 ConnectionError, 2 ProtocolError, 3 DataError (HttpResult::Status order).
EM_JS(void, or_fetch_start, (int client, double id, const char* address, double timeout_ms, double max_bytes), {
    const url = UTF8ToString(address);
    const transfers = Module.orFetches || (Module.orFetches = new Map());
    const key = client + ':' + id;
    const controller = new AbortController();
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeout_ms);
    transfers.set(key, controller);
    const done = (kind, code, bytes, error) => {
        clearTimeout(timer);
        if (!transfers.has(key)) return;  // stopped: nobody waits for it
        transfers.delete(key);
        const n = bytes ? bytes.length : 0;
        const body = _malloc(n + 1);
        if (n) HEAPU8.set(bytes, body);
        const size = lengthBytesUTF8(error) + 1;
        const text = _malloc(size);
        stringToUTF8(error, text, size);
        _or_fetch_done(client, id, kind, code, body, n, text);
        _free(body);
        _free(text);
    };
    fetch(url, { signal: controller.signal, redirect: 'follow', credentials: 'omit', cache: 'no-store' })
        .then(async (response) => {
            const chunks = [];
            let received = 0;
            const reader = response.body ? response.body.getReader() : null;
            while (reader) {
                const step = await reader.read();
                if (step.done) break;
                received += step.value.length;
                if (received > max_bytes) {
                    controller.abort();
                    done(3, response.status, null, 'body larger than ' + max_bytes + ' bytes');
                    return;
                }
                chunks.push(step.value);
            }
            const bytes = new Uint8Array(received);
            let at = 0;
            for (const c of chunks) { bytes.set(c, at); at += c.length; }
            if (response.status >= 300) done(2, response.status, bytes, 'HTTP ' + response.status);
            else done(0, response.status, bytes, "");
        })
        .catch((e) => done(1, 0, null, timedOut ? 'timed out' : String((e && e.message) || e)));
});

EM_JS(void, or_fetch_stop_all, (int client), {
    const transfers = Module.orFetches;
    if (!transfers) return;
    for (const entry of Array.from(transfers.entries())) {
        if (!entry[0].startsWith(client + ':')) continue;
        transfers.delete(entry[0]);
        entry[1].abort();
    }
});

EM_JS(void, or_fetch_stop, (int client, double id), {
    const transfers = Module.orFetches;
    const key = client + ':' + id;
    if (!transfers || !transfers.has(key)) return;
    const controller = transfers.get(key);
    transfers.delete(key);
    controller.abort();
});

namespace engine {
namespace {
// Process-wide: the browser calls back with a client's token only, from outside any engine, and
// a token must never name a client of another engine.
std::map<int, FetchHttpClient*>& clients() {
    static std::map<int, FetchHttpClient*> live;
    return live;
}
int next_token = 1;
}  // namespace

FetchHttpClient::FetchHttpClient(HttpLimits limits) : HttpClient(limits), token_(next_token++) {
    clients()[token_] = this;
}

FetchHttpClient::~FetchHttpClient() {
    clients().erase(token_);
    or_fetch_stop_all(token_);
}

namespace {
bool scheme_is(const std::string& url, const char* scheme) {
    std::size_t i = 0;
    for (; scheme[i]; ++i)
        if (i >= url.size() || std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return url.compare(i, 3, "://") == 0;
}

// The path of a file:// address (percent-decoded; an empty or "localhost" host only).
bool file_path(const std::string& url, std::string& path) {
    std::string rest = url.substr(7);
    if (rest.rfind("localhost/", 0) == 0) rest.erase(0, 9);
    if (rest.empty() || rest[0] != '/') return false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            path += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return true;
}
}  // namespace

void FetchHttpClient::start(RequestId id, const std::string& url) {
    // fetch() cannot read files; the game's own files (the bundled ad configuration) are read here,
    // from the page's file system or, in node, the disk.
    if (scheme_is(url, "file")) {
        HttpResult r;
        std::string path;
        std::ifstream in;
        if (file_path(url, path)) in.open(path, std::ios::binary);
        if (!in) {
            r.status = HttpResult::Status::ConnectionError;
            r.error = "cannot read " + (path.empty() ? url : path);
        } else {
            r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (r.body.size() > limits().max_body_bytes) {
                r = HttpResult{HttpResult::Status::DataError, 0, {}, "body larger than " + std::to_string(limits().max_body_bytes) + " bytes"};
            } else {
                r.status = HttpResult::Status::Success;
            }
        }
        post(id, std::move(r));
        return;
    }
    // Outside a page the only thread is this one: a headless run that waits for its answers in
    // lockstep would wait forever for a fetch that cannot progress while it waits.
    if (lockstep() && !browser::in_page()) {
        post(id, HttpResult{HttpResult::Status::ConnectionError, 0, {},
                            "the headless WebAssembly build cannot wait for the network; give it a file address"});
        return;
    }
    or_fetch_start(token_, static_cast<double>(id), url.c_str(), static_cast<double>(limits().total_timeout_ms),
                   static_cast<double>(limits().max_body_bytes));
}

void FetchHttpClient::stop(RequestId id) { or_fetch_stop(token_, static_cast<double>(id)); }

void FetchHttpClient::finished(int client, double id, int kind, int http_code, const char* body, int body_size,
                               const char* error) {
    auto it = clients().find(client);
    if (it == clients().end()) return;
    HttpResult r;
    r.status = static_cast<HttpResult::Status>(kind);
    r.http_code = http_code;
    if (r.status == HttpResult::Status::Success || r.status == HttpResult::Status::ProtocolError)
        r.body.assign(body, static_cast<std::size_t>(body_size));
    r.error = error ? error : "";
    it->second->post(static_cast<RequestId>(id), std::move(r));
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void or_fetch_done(int client, double id, int kind, int http_code, const char* body,
                                                   int body_size, const char* error) {
    engine::FetchHttpClient::finished(client, id, kind, http_code, body, body_size, error);
}
