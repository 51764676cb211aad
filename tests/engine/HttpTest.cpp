/*
 * Runs Http requests against servers on the loopback address and checks what a game would see of
 * them: status, body, headers, error text, and the frame in which the answer is handed over. The
 * usual path is to start a request, step headless frames through Await until it is done, and only
 * then read its Response(). Ordinary answers come from the fixture's httplib routes; servers that
 * stay silent or send raw pieces cover what a well-behaved server would not produce. The hand-over
 * mode and the name resolver are set through static calls that outlast a test, so the tests
 * changing them put them back in destructors.
 */
#include <dlfcn.h>
#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "engine/DataFolder.h"
#include "engine/HostLookup.h"
#include "engine/Http.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/LoopbackServer.h"
#include "support/WorldFixture.h"

namespace {

using engine::Http;
using engine::HttpRequest;
using engine::HttpRequestOptions;
using tw::test::LoopbackServer;

// GoogleTest builds a new fixture for each test, so each starts with its own server and an empty
// record of requests. The world reset test relies on that when it waits for the first request to
// show up.
class HttpTest : public tw::test::WorldFixture {
protected:
    // Steps frames until the request is handed over, at most `seconds` of real time.
    static bool Await(const std::shared_ptr<HttpRequest>& request, double seconds = 5) {
        // The answer is handed over as frames are stepped, so sleeping alone would not do. The
        // result is false when the time runs out first, which is why callers assert it before they
        // read the response.
        return engine::HeadlessBackend::StepUntil([&] { return request->IsDone(); }, seconds);
    }

    LoopbackServer server{[](httplib::Server& s) {
        s.Get("/doc", [](const httplib::Request& request, httplib::Response& response) {
            // Sends the caller's X-Asked back under another name, so a single check covers a
            // request header going out and a response header coming in.
            response.set_header("X-Echo", request.get_header_value("X-Asked"));
            response.set_content(R"({"ok":true})", "application/json");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("gone", "text/plain");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/doc"); });
        // A space cannot stand raw in a request line, so following this redirect works only if the
        // target is encoded again before it is asked for.
        s.Get("/to-spaced",
              [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/a doc"); });
        s.Get("/a doc", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("spaced", "text/plain");
        });
        s.Get("/secure", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("https://127.0.0.1:1/doc");
        });
        // Two hops from /doc: /moved-twice leads to /moved, which leads to /doc. With maxRedirects
        // at 1 this one fails while /moved still passes.
        s.Get("/moved-twice",
              [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/moved"); });
        s.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        s.Get("/unchanged", [](const httplib::Request&, httplib::Response& response) { response.status = 304; });
        s.Get("/choices", [](const httplib::Request&, httplib::Response& response) {
            response.status = 300;  // a redirect status with nowhere to go
            response.set_content("pick one", "text/plain");
        });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop"); });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Long enough to outlast the 100 ms sleep in the frame clock test, so a slow answer
            // that is in by then can only have been waited for by the frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            response.set_content("late", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            // 4096 bytes lies between the caps in use: over the 1000 of the failure table, under
            // the 5000 of the body file test.
            response.set_content(std::string(4096, 'x'), "text/plain");
        });
        // The provider never marks the sink as done, so it is called for 1024 more bytes until a
        // write fails because the client has gone. No length is announced, so a cap has to count
        // the bytes as they arrive.
        s.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(1024, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
    }};
};

TEST_F(HttpTest, ResultsArriveBetweenFramesWithStatusBodyAndHeaders) {
    HttpRequestOptions options;
    options.headers = {{"X-Asked", "hello"}};
    auto request = Http::Get(server.Url("/doc"), options);
    EXPECT_FALSE(request->IsDone()) << "never in the call that starts it";
    ASSERT_TRUE(Await(request));
    const auto& response = request->Response();
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"({"ok":true})");
    const auto echo = std::find_if(response.headers.begin(), response.headers.end(),
                                   [](const auto& h) { return h.first == "X-Echo"; });
    // Asserted, not just expected: the next line dereferences the iterator, which must not be the
    // end.
    ASSERT_NE(echo, response.headers.end());
    EXPECT_EQ(echo->second, "hello");
    EXPECT_EQ(Http::InFlight(), 0u);
}

// Separates two kinds of failure. An HTTP error is still a completed transfer: transportOk is true
// and the status is kept, as with 404. A broken transfer has transportOk false, status 0 and no
// body.
TEST_F(HttpTest, FailuresEndTheRequestWithTheirReason) {
    tw::test::SilentServer silent;
    struct Case {
        const char* what;
        std::string url;
        bool transportOk;
        long status;
        const char* errorPart;
    };
    // Each errorPart is searched for inside ErrorText(). An empty one is found at position 0 in
    // any text, so the rows that succeed check nothing there. "onnect" and "rotocol" leave out the
    // first letter so that its case does not matter.
    const Case cases[] = {
        {"redirect followed", server.Url("/moved"), true, 200, ""},
        {"redirect to a target with a space", server.Url("/to-spaced"), true, 200, ""},
        {"error status", server.Url("/missing"), true, 404, "HTTP status 404"},
        {"not modified", server.Url("/unchanged"), true, 304, "HTTP status 304"},
        {"redirect without a target", server.Url("/choices"), true, 300, "HTTP status 300"},
        {"redirect loop", server.Url("/loop"), false, 0, "redirects"},
        {"nothing listens", "http://127.0.0.1:1/doc", false, 0, "onnect"},
        {"a scheme in capitals", "HTTP://127.0.0.1:1/doc", false, 0, "onnect"},
        {"body over the cap", server.Url("/big"), false, 0, "larger than 1000 bytes"},
        {"endless body", server.Url("/endless"), false, 0, "larger than 1000 bytes"},
        {"server never answers", silent.Url("/doc"), false, 0, "timed out"},
        {"not a web address", "file:///etc/passwd", false, 0, "rotocol"},
        {"a line break in the address", server.Url("/doc HTTP/1.1\r\nX-Asked: injected\r\n"), false, 0, "malformed"},
        {"a control character in the address", server.Url("/doc\x01"), false, 0, "malformed"},
    };
    for (const Case& c : cases) {
        HttpRequestOptions options;
        options.maxBodyBytes = 1000;
        // Short only where the timeout is the point: a loaded machine may answer slowly.
        const bool hangs = c.errorPart == std::string("timed out");
        options.connectTimeoutSeconds = hangs ? 0.5 : 5;
        options.totalTimeoutSeconds = hangs ? 0.5 : 5;
        const auto started = std::chrono::steady_clock::now();
        auto request = Http::Get(c.url, options);
        // Ten seconds is more than the longest timeout set above, 5, so a request that works ends
        // by its own limit before this wait gives up.
        ASSERT_TRUE(Await(request, 10)) << c.what;
        if (hangs) {
            // A timeout of 0.5 s with room for a busy machine. Without this check, a request that
            // ended only after several seconds would still pass the wait above.
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << c.what;
        }
        const auto& response = request->Response();
        EXPECT_EQ(response.transportOk, c.transportOk) << c.what;
        EXPECT_EQ(response.status, c.status) << c.what;
        EXPECT_EQ(response.Succeeded(), c.status >= 200 && c.status < 300) << c.what;
        EXPECT_NE(response.ErrorText().find(c.errorPart), std::string::npos) << c.what << ": " << response.ErrorText();
        if (!c.transportOk) {
            // Bytes that arrived before the failure are not handed over: /endless delivers data up
            // to the cap, yet the body is empty.
            EXPECT_TRUE(response.body.empty()) << c.what;
        }
    }
}

// The body ends where the head's framing says, whatever else the connection carries.
TEST_F(HttpTest, ABodyIsReadByTheFramingItsHeadNames) {
    // All three must give the same 11 bytes. The chunks add up as 5 for "hello" and 6 for "
    // world"; the length of 11 stops just before TRAILING, and its header name is in small letters
    // because names match in either case.
    const std::pair<const char*, std::string> cases[] = {
        {"chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n"},
        {"a length, then bytes past it", "HTTP/1.1 200 OK\r\ncontent-length: 11\r\n\r\nhello worldTRAILING"},
        {"no framing: up to the close", "HTTP/1.1 200 OK\r\n\r\nhello world"},
    };
    for (const auto& [what, answer] : cases) {
        tw::test::ScriptedServer scripted([&answer](std::size_t i) { return i == 0 ? answer : std::string(); });
        auto request = Http::Get(scripted.Url("/doc"));
        ASSERT_TRUE(Await(request, 10)) << what;
        EXPECT_TRUE(request->Response().Succeeded()) << what << ": " << request->Response().ErrorText();
        EXPECT_EQ(request->Response().body, "hello world") << what;
    }
}

// Each line of these heads is short; together they never end. The transfer must give up on the head's size
// long before its time runs out, with the memory of one head at most.
TEST_F(HttpTest, AnAnswerWhoseHeadNeverEndsIsRefused) {
    // 7 + 200 + 2 = 209 bytes a line, so a limit on the single line would not catch it; only a
    // limit on the sum does.
    const std::string header = "X-Pad: " + std::string(200, 'a') + "\r\n";
    // Three ways to go on without end: headers with no blank line after them, complete 100 answers
    // that each promise another, and trailer lines after the closing zero chunk. A count that
    // started afresh at each interim answer, or stopped at the body, would miss the second or the
    // third.
    const std::pair<const char*, std::function<std::string(std::size_t)>> cases[] = {
        {"header after header", [&](std::size_t i) { return i == 0 ? std::string("HTTP/1.1 200 OK\r\n") : header; }},
        {"interim answer after interim answer",
         [](std::size_t) { return std::string("HTTP/1.1 100 Continue\r\n\r\n"); }},
        {"a chunked body's endless trailer",
         [&](std::size_t i) {
             return i == 0 ? std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n")
                           : header;
         }},
    };
    for (const auto& [what, pieces] : cases) {
        tw::test::ScriptedServer scripted(pieces);
        HttpRequestOptions options;
        // Longer than the 20 s Await allows below, so a transfer that ended only by its timeout
        // would fail the test instead of passing for a refusal.
        options.totalTimeoutSeconds = 30;
        auto request = Http::Get(scripted.Url("/doc"), options);
        ASSERT_TRUE(Await(request, 20)) << what;
        const auto& response = request->Response();
        EXPECT_FALSE(response.transportOk) << what;
        EXPECT_NE(response.ErrorText().find("head is longer"), std::string::npos)
            << what << ": " << response.ErrorText();
    }
}

TEST_F(HttpTest, AFormPostSendsItsFieldsEncoded) {
    auto request = Http::PostForm(server.Url("/form"), {{"gameId", "54"}, {"note", "a b&c=d/é"}});
    ASSERT_TRUE(Await(request));
    ASSERT_TRUE(request->Response().Succeeded()) << request->Response().ErrorText();
    // A space becomes %20, not a plus sign, and é is encoded byte by byte from UTF-8, C3 A9. The &
    // and = inside the value must be escaped, or they would read as field separators.
    EXPECT_EQ(request->Response().body, "application/x-www-form-urlencoded|gameId=54&note=a%20b%26c%3Dd%2F%C3%A9");
}

TEST_F(HttpTest, HeadersAreFoundWhateverTheirCase) {
    HttpRequestOptions options;
    options.headers = {{"X-Asked", "hello"}};
    auto request = Http::Get(server.Url("/doc"), options);
    ASSERT_TRUE(Await(request));
    EXPECT_EQ(request->Response().Header("x-echo"), "hello");
    EXPECT_EQ(request->Response().Header("X-ECHO"), "hello");
    // A header that was not sent gives nullopt, which a caller can tell from one sent with an
    // empty value.
    EXPECT_EQ(request->Response().Header("X-Missing"), std::nullopt);
}

TEST_F(HttpTest, TooManyRedirectsEndTheTransfer) {
    HttpRequestOptions options;
    options.maxRedirects = 1;
    auto once = Http::Get(server.Url("/moved"), options);
    auto twice = Http::Get(server.Url("/moved-twice"), options);
    ASSERT_TRUE(Await(once));
    ASSERT_TRUE(Await(twice));
    EXPECT_TRUE(once->Response().Succeeded());
    // The redirect past the limit counts as a failed transfer, not as a completed one with a 3xx
    // status.
    EXPECT_FALSE(twice->Response().transportOk);
}

// A body into a file is left there only after a usable answer, whole; any other ending removes it.
TEST_F(HttpTest, ABodyFileIsKeptOnlyAfterAUsableAnswer) {
    struct Case {
        const char* what;
        const char* path;
        bool kept;
    };
    for (const Case c : {Case{"answer", "/big", true}, Case{"error status", "/missing", false},
                         Case{"over the cap", "/endless", false}}) {
        // The rounds share one path on purpose: the first leaves its file there, so the later ones
        // also show that a failed download leaves no older file behind under that name.
        const auto file = dataFolder / "download.part";
        HttpRequestOptions options;
        options.maxBodyBytes = 5000;
        options.bodyFile = file;
        auto request = Http::Get(server.Url(c.path), options);
        ASSERT_TRUE(Await(request)) << c.what;
        // With bodyFile set the bytes go to the file only, so the body in memory is empty even
        // after a success.
        EXPECT_TRUE(request->Response().body.empty()) << c.what;
        EXPECT_EQ(std::filesystem::exists(file), c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(engine::DataFolder::ReadText(file), std::string(4096, 'x'));
        }
    }
    HttpRequestOptions nowhere;
    // The parent folder does not exist, so the file cannot be opened although the server's answer
    // is good. The request must still end, with the write named as the reason.
    nowhere.bodyFile = dataFolder / "no-such-folder" / "download.part";
    auto request = Http::Get(server.Url("/big"), nowhere);
    ASSERT_TRUE(Await(request));
    EXPECT_NE(request->Response().ErrorText().find("could not write"), std::string::npos);
}

TEST_F(HttpTest, AWorldResetCancelsWhatIsInFlightAndDropsItsResults) {
    tw::test::SilentServer silent;
    // Thirty seconds is far beyond the length of this test, so the silent request cannot end by
    // its own timeout; only the reset can take it out of flight.
    HttpRequestOptions patient;
    patient.connectTimeoutSeconds = 30;
    patient.totalTimeoutSeconds = 30;
    auto hung = Http::Get(silent.Url("/doc"), patient);
    auto answered = Http::Get(server.Url("/doc"));
    // The answer is on its way back (or already queued) when the world ends.
    for (int i = 0; i < 500 && server.Requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // No frame is stepped before this point, since a step could hand the answer over before the
    // reset. The request must have reached the server, or there would be no late result to drop.
    ASSERT_FALSE(server.Requests().empty());

    engine::World::Get().Reset();
    EXPECT_EQ(Http::InFlight(), 0u) << "the next world's fast-forward would wait for them";

    auto next = Http::Get(server.Url("/doc"));
    ASSERT_TRUE(Await(next));
    EXPECT_TRUE(next->Response().Succeeded());
    // Gives an answer meant for the old world time to arrive, and the two frames after it a chance
    // to deliver it, before the checks that it was dropped.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    StepFrames(2);
    EXPECT_FALSE(answered->IsDone()) << "a result of the old world reached the new one";
    EXPECT_FALSE(hung->IsDone());
    EXPECT_EQ(Http::InFlight(), 0u);
}

// A fast-forward takes each answer in the frame after its request's, however long the transfer takes
// (a refused connection, a slow server) and whatever the order the transfers end in, so that a seeded run
// plays the same on a busy machine.
TEST_F(HttpTest, InFramesOfTheRunsClockEachAnswerComesInTheFrameAfterItsRequest) {
    Http::HandOverInFrames(true);
    struct Back {
        // Runs however the test is left, so the mode does not carry over into later tests.
        ~Back() { Http::HandOverInFrames(false); }
    } back;
    // With F as this frame: slow is asked for in F and due in F+1, quick and refused are asked for
    // in F+1 and due in F+2. The two steps therefore end at first + 2, although slow takes 300 ms.
    const long long first = engine::Time::FrameCount();
    auto slow = Http::Get(server.Url("/slow"));
    Step();
    auto quick = Http::Get(server.Url("/doc"));
    auto refused = Http::Get("http://127.0.0.1:9/doc");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(slow->IsDone()) << "the frame after the request waited for the slow answer";
    EXPECT_EQ(slow->Response().body, "late");
    EXPECT_FALSE(quick->IsDone()) << "an answer that is in already waits for the frame after its request";
    Step();
    EXPECT_EQ(engine::Time::FrameCount(), first + 2);
    EXPECT_TRUE(quick->IsDone());
    EXPECT_TRUE(quick->Response().Succeeded());
    EXPECT_TRUE(refused->IsDone());
    EXPECT_FALSE(refused->Response().transportOk);
    EXPECT_EQ(Http::InFlight(), 0u);
}

bool curlIsMapped() {
    // RTLD_NOLOAD returns a handle only if the library is already in the process, so asking does
    // not load it. A handle that is returned adds a reference, which dlclose gives back.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

// A resolver that never answers for "unanswered.test" until let go, as when no name server answers.
std::atomic<bool> letLookupsGo{false};
int resolverThatHangs(const char* host, const char* port, const addrinfo* hints, addrinfo** found) {
    if (std::string(host) == "unanswered.test") {
        // A query for numeric addresses only needs no name server, so it fails at once, as
        // getaddrinfo does for a name. Only the real lookup hangs.
        if (hints->ai_flags & AI_NUMERICHOST) return EAI_NONAME;
        // Sleeps in steps of 10 ms, at most 1000 of them, so the lookup ends after about 10 s even
        // if nobody lets it go.
        for (int i = 0; i < 1000 && !letLookupsGo; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return EAI_AGAIN;
    }
    return ::getaddrinfo(host, port, hints, found);
}

// The connect timeout holds while the name is looked up too: the transfer ends by it, however long the
// lookup goes on.
TEST_F(HttpTest, ANameNoServerAnswersForEndsByTheConnectTimeout) {
    struct HangingResolver {
        HangingResolver() { engine::HostLookup::ReplaceResolver(resolverThatHangs); }
        ~HangingResolver() {
            // Lets the sleeping lookup return within one step instead of running out its 10 s
            // after the test is over.
            letLookupsGo = true;
            engine::HostLookup::ReplaceResolver(nullptr);
        }
    } hanging;
    HttpRequestOptions options;
    options.connectTimeoutSeconds = 0.3;
    const auto started = std::chrono::steady_clock::now();
    auto request = Http::Get("http://unanswered.test:1/doc", options);
    ASSERT_TRUE(Await(request, 5));
    // Well under the 10 s the lookup can hang, so passing shows that the transfer did not wait for
    // it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_FALSE(request->Response().transportOk);
    EXPECT_NE(request->Response().ErrorText().find("timed out"), std::string::npos) << request->Response().ErrorText();

    // A name the resolver does answer for is still reached, and so is an address written as numbers.
    auto named = Http::Get("http://localhost:" + std::to_string(server.Port()) + "/doc");
    // The hanging lookup is let go only at the end of the scope, so these two requests also show
    // that one stuck name does not hold up others.
    auto numeric = Http::Get(server.Url("/doc"));
    ASSERT_TRUE(Await(named) && Await(numeric));
    EXPECT_TRUE(named->Response().Succeeded()) << named->Response().ErrorText();
    EXPECT_TRUE(numeric->Response().Succeeded()) << numeric->Response().ErrorText();
}

// Plain http is the engine's own; libcurl and its TLS libraries are mapped once an https address is
// fetched, whether asked for or reached by a redirect, and not before.
TEST_F(HttpTest, OnlyAnHttpsAddressLoadsLibcurl) {
    auto plain = Http::Get(server.Url("/moved"));
    ASSERT_TRUE(Await(plain));
    ASSERT_TRUE(plain->Response().Succeeded()) << plain->Response().ErrorText();
    // Has to come before the https fetches below, and holds only if nothing earlier in the process
    // has mapped libcurl. The redirect in /moved stays on http, so following it gives no reason to
    // load it.
    EXPECT_FALSE(curlIsMapped());

    // A scheme's letters may be of either case.
    for (const std::string& url :
         {server.Url("/secure"), std::string("https://127.0.0.1:1/doc"), std::string("HTTPS://127.0.0.1:1/doc")}) {
        auto secure = Http::Get(url);
        ASSERT_TRUE(Await(secure)) << url;
        EXPECT_FALSE(secure->Response().transportOk) << url << " (nothing listens there)";
        // A connection error, unlike one about the protocol, shows that the address was accepted
        // as https and the transfer got as far as connecting.
        EXPECT_NE(secure->Response().ErrorText().find("onnect"), std::string::npos)
            << url << ": " << secure->Response().ErrorText();
        EXPECT_TRUE(curlIsMapped()) << url;
    }
    EXPECT_EQ(Http::InFlight(), 0u);
}

}  // namespace
