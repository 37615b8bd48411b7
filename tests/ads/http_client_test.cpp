// The HTTP client on libcurl against a real server on 127.0.0.1: answers, failures, limits and
// the rule that results arrive on the main thread, never during the request.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/platform/CurlHttpClient.h"
#include "engine/runtime/Engine.h"
#include "ads/Test_Server.h"

namespace {

using engine::CurlHttpClient;
using engine::HttpLimits;
using engine::HttpResult;
using Status = HttpResult::Status;

// Delivers results until the request is answered; the wall-clock bound only stops a broken build
// from hanging the suite.
std::optional<HttpResult> Fetch(CurlHttpClient& client, const std::string& url) {
    std::optional<HttpResult> got;
    // The request is only started here; its result waits until deliver is called on this thread.
    client.get(url, [&](const HttpResult& r) { got = r; });
    EXPECT_FALSE(got) << "answered during the call";
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!got && std::chrono::steady_clock::now() < give_up) {
        client.deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Empty if the bound ran out, which is why callers assert the result before reading it.
    return got;
}

class Http : public ::testing::Test {
protected:
    engine::Engine engine;  // the client stamps requests with the run's frame
    ads_test::Test_Server server;
    // Declared last and so destroyed first, while the server and the engine still exist.
    CurlHttpClient client;
};

TEST_F(Http, APageComesBackWhole) {
    server.page("good", "<html>hello ||||{}|||| world</html>");
    auto r = Fetch(client, server.page_url("good"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, Status::Success) << r->error;
    EXPECT_EQ(r->http_code, 200);
    EXPECT_EQ(r->body, "<html>hello ||||{}|||| world</html>");
    EXPECT_TRUE(r->error.empty());
}

TEST_F(Http, ServerErrorsAndMissingPagesFail) {
    server.page("broken", "oops", 500);
    // The page "absent" was never registered, so the server answers 404 by itself. For both codes
    // the error text is just HTTP and the number.
    for (const auto& [path, code] : std::vector<std::pair<std::string, long>>{{"broken", 500}, {"absent", 404}}) {
        auto r = Fetch(client, server.page_url(path));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, Status::ProtocolError) << path;
        EXPECT_EQ(r->http_code, code) << path;
        EXPECT_EQ(r->error, "HTTP " + std::to_string(code)) << path;
    }
}

TEST_F(Http, ABodyOverTheCapFailsAndOneAtTheCapPasses) {
    // The fixture's client uses the default limits, so the cap is read from them: 1 << 20 is
    // 1048576 bytes. One byte more has to fail.
    const std::size_t cap = HttpLimits{}.max_body_bytes;
    ASSERT_EQ(cap, 1u << 20);
    server.page("at_cap", std::string(cap, 'a'));
    server.page("over_cap", std::string(cap + 1, 'a'));
    auto at = Fetch(client, server.page_url("at_cap"));
    ASSERT_TRUE(at);
    EXPECT_EQ(at->status, Status::Success) << at->error;
    EXPECT_EQ(at->body.size(), cap);
    auto over = Fetch(client, server.page_url("over_cap"));
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, Status::DataError);
    // A body that is too large is dropped whole, so a caller never sees a truncated page.
    EXPECT_TRUE(over->body.empty());
    EXPECT_NE(over->error.find("larger than"), std::string::npos) << over->error;
}

TEST_F(Http, FiveRedirectsAreFollowedASixthIsNot) {
    auto five = Fetch(client, server.url("/hop/5"));
    ASSERT_TRUE(five);
    EXPECT_EQ(five->status, Status::Success) << five->error;
    EXPECT_EQ(five->body, "end of the chain");
    auto six = Fetch(client, server.url("/hop/6"));
    ASSERT_TRUE(six);
    // Only failure is required; the test leaves open which status it has.
    EXPECT_FALSE(six->ok());
}

TEST_F(Http, AServerCannotRedirectToALocalFile) {
    // The client reads file addresses when the caller asks for one directly, so the refusal here
    // has to apply to the redirect.
    auto r = Fetch(client, server.url("/to_file"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, Status::DataError) << r->error;
    EXPECT_TRUE(r->body.empty());
}

TEST_F(Http, ASlowServerRunsIntoTheTotalTimeOut) {
    // This client has limits of its own, so the stall ends long before the thirty seconds Fetch
    // allows and arrives as a result, not as a missing answer.
    CurlHttpClient quick(HttpLimits{5000, 300, 1u << 20, 5});
    auto r = Fetch(quick, server.url("/stall"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, Status::ConnectionError);
    // Leaving out the first letter matches the message with either a capital or a small t.
    EXPECT_NE(r->error.find("imed out"), std::string::npos) << r->error;
}

TEST_F(Http, NothingListeningIsAConnectionError) {
    // The server's port is known to be free once that server is gone.
    std::string url;
    {
        ads_test::Test_Server gone;
        url = gone.page_url("x");
    }
    auto r = Fetch(client, url);
    ASSERT_TRUE(r);
    // With nobody answering, the status is the same as for a time-out; only the error text tells
    // the two apart.
    EXPECT_EQ(r->status, Status::ConnectionError);
    EXPECT_FALSE(r->error.empty());
}

TEST_F(Http, OnlyHttpHttpsAndFileAddressesAreTaken) {
    struct Case {
        std::string url;
        bool taken;
    };
    // Only the text is checked and nothing is contacted, so a host that cannot exist is still
    // taken. The scheme may be in capitals; a blank or a line break anywhere rejects the address.
    const std::vector<Case> cases{{"http://127.0.0.1/x", true},  {"HTTPS://example.invalid/", true},
                                  {"file:///x/y", true},        {"ftp://127.0.0.1/x", false},
                                  {"gopher://x", false},         {"no scheme", false},
                                  {"http://a b/", false},        {"http://x/\n", false},
                                  {"", false}};
    for (const auto& c : cases) EXPECT_EQ(engine::HttpClient::acceptable_url(c.url), c.taken) << c.url;
    // A refused address is still answered through the callback on a later delivery, so callers
    // need no separate path for it.
    auto r = Fetch(client, "ftp://127.0.0.1/x");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, Status::DataError);
    EXPECT_NE(r->error.find("ftp"), std::string::npos) << r->error;
}

TEST_F(Http, AFileAddressReadsTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("or_http_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "page.html") << "local ||||{\"a\":1}||||"; }
    // The temporary path begins with a slash, so the address gets the three slashes a local file
    // needs.
    auto r = Fetch(client, "file://" + (dir / "page.html").string());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, Status::Success) << r->error;
    EXPECT_EQ(r->body, "local ||||{\"a\":1}||||");
    auto missing = Fetch(client, "file://" + (dir / "absent.html").string());
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->ok());
    std::filesystem::remove_all(dir);
}

TEST_F(Http, ACancelledRequestNeverCallsBack) {
    bool called = false;
    const auto id = client.get(server.url("/stall"), [&](const HttpResult&) { called = true; });
    // Waiting until the server holds the request makes sure that a transfer under way is
    // cancelled, and not one that has yet to start.
    ASSERT_TRUE(server.wait_for_stalled_request());
    client.cancel(id);
    // The request is forgotten at once, without a delivery in between.
    EXPECT_EQ(client.pending(), 0u);
    // The server may now finish the stalled answer, which gives a late callback its chance to show
    // up.
    server.release();
    server.page("after", "x");
    ASSERT_TRUE(Fetch(client, server.page_url("after")));  // delivery has run past the cancelled one
    EXPECT_FALSE(called);
}

TEST_F(Http, AStalledServerDelaysOnlyItsOwnRequest) {
    std::optional<HttpResult> stalled;
    client.get(server.url("/stall"), [&](const HttpResult& r) { stalled = r; });
    ASSERT_TRUE(server.wait_for_stalled_request());
    server.page("quick", "fast");
    auto quick = Fetch(client, server.page_url("quick"));
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->body, "fast");
    // Fetch has been delivering results all along, so the stalled request is open because it has
    // no answer and not because nobody asked.
    EXPECT_FALSE(stalled);
    server.release();
}

TEST_F(Http, InLockstepTheAnswerComesInTheNextFrameHoweverLongTheServerTakes) {
    engine::Engine e;
    // This client is a service of its own engine, so stepping that engine delivers its results
    // without a call to deliver.
    auto& lockstep = e.add<CurlHttpClient>();
    lockstep.set_lockstep(true);
    std::optional<HttpResult> got;
    server.page("stalled", "late but there");
    lockstep.get(server.url("/stall"), [&](const HttpResult& r) { got = r; });
    // The step below blocks this thread until the answer is there, so the release has to come from
    // another one.
    std::thread releaser([&] {
        server.wait_for_stalled_request();
        // 100 ms is several times the 17 ms of a frame, so a step that did not wait would end
        // without an answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.release();
    });
    e.step(1.0f / 60.0f);
    // Joined before the assertion, because a failed ASSERT leaves the test and destroying a thread
    // that is still joinable ends the program.
    releaser.join();
    ASSERT_TRUE(got) << "answered in the frame after the request";
    EXPECT_EQ(got->body, "late but there");
}

TEST_F(Http, DestroyingTheClientWithARequestInFlightReturns) {
    auto doomed = std::make_unique<CurlHttpClient>();
    bool called = false;
    doomed->get(server.url("/stall"), [&](const HttpResult&) { called = true; });
    ASSERT_TRUE(server.wait_for_stalled_request());
    // The server is still holding the request, so the destructor has to break off the transfer
    // instead of waiting for its end.
    doomed.reset();
    EXPECT_FALSE(called);
}

}  // namespace
