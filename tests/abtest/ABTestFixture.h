#pragma once
// One launch after another of the A/B engine against a real loopback server. Each launch is a fresh
// process as far as the engine knows: the world is emptied, the saved game is written and read back,
// and a new engine downloads and applies.
#include <httplib.h>

#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "abtest/ABTestAnt.h"
#include "support/GameFixture.h"
#include "support/LoopbackServer.h"

namespace tw::test {

class ABTestFixture : public GameFixture {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kPath = "/ad/ios/qvz/tunnel_works/tunnel_works.json";

    // The built-in document with `defaults` merged into its defaults (a null value removes the key)
    // and `tests` as its "ABTests" when given.
    static Json Document(const Json& defaults = Json::object(), const std::optional<Json>& tests = std::nullopt);
    static std::string BuiltInText();

protected:
    ABTestFixture();
    ~ABTestFixture() override;

    // What the server answers from now on.
    void Serve(const std::string& body, int status = 200);
    void Serve(const Json& document) { Serve(document.dump()); }
    std::string DocumentUrl() const { return server.Url(kPath); }

    // One launch against url: the saved game goes through its file, a new engine runs to its callback.
    // Returns the callback's success flag, or nullopt when it was not called in time. The download's
    // timeouts are generous unless a test is about them: a loaded machine may answer slowly.
    std::optional<bool> Launch(const std::string& url, double timeoutSeconds = 5);
    std::optional<bool> Launch() { return Launch(DocumentUrl()); }
    // Launch with the random source seeded so that the enrolment's draw (1 to 99) is `draw`.
    std::optional<bool> LaunchDrawing(int draw);

    static ABTestAnt& AB() { return *ABTestAnt::Instance(); }
    static ABTest::StoredData& Stored();
    // Log lines of the engine, without their prefixes, since the last launch began.
    bool LoggedSinceLaunch(const std::string& message) const;
    int JoinEvents() const;

    LoopbackServer server;

private:
    std::mutex _mutex;
    std::string _body;
    int _status = 404;
    std::size_t _launchStart = 0;
};

}  // namespace tw::test
