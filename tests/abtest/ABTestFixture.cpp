/*
 * Sets up the loopback server and replays launches of the A/B engine for the tests. A test chooses
 * the answer with Serve, and Launch then passes the saved game through its file, creates a new
 * engine and steps frames until its callback comes. The start of the launch is remembered in the
 * log, so the log helpers see only the lines of the latest one.
 */
#include "ABTestFixture.h"

#include <algorithm>

#include "ads/SDKsTW.h"
#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"

namespace tw::test {

ABTestFixture::ABTestFixture()
    : server([this](httplib::Server& s) {
          s.Get(kPath, [this](const httplib::Request&, httplib::Response& response) {
              // Requests are answered on the server's thread while a test may call Serve, so body
              // and status are read together under the lock.
              std::lock_guard lock(_mutex);
              response.status = _status;
              response.set_content(_body, "application/json");
          });
      }) {
    SDKs::Create<SDKsTW>();
}

ABTestFixture::~ABTestFixture() { SDKs::Destroy(); }

void ABTestFixture::Serve(const std::string& body, int status) {
    std::lock_guard lock(_mutex);
    _body = body;
    _status = status;
}

std::string ABTestFixture::BuiltInText() {
    return engine::DataFolder::ReadText(std::string(TW_ASSETS_DIR) + "/abtest/tunnel_works.json").value_or("{}");
}

ABTestFixture::Json ABTestFixture::Document(const Json& defaults, const std::optional<Json>& tests) {
    Json document = Json::parse(BuiltInText());
    document.erase("_comment");
    for (const auto& [key, value] : defaults.items()) {
        if (value.is_null()) {
            document["DefaultValue"].erase(key);
        } else {
            document["DefaultValue"][key] = value;
        }
    }
    if (tests) document["ABTests"] = *tests;
    return document;
}

ABTest::StoredData& ABTestFixture::Stored() { return GDAnts::Data().ABTestStoredData; }

std::optional<bool> ABTestFixture::Launch(const std::string& url, double timeoutSeconds) {
    engine::World::Get().Reset();
    // Changes a test made through Stored() reach the new engine only because they are saved before
    // the data is blanked.
    GDAnts::Save();
    GDAnts::SetData(GDContainer{});
    GDAnts::Load();
    _launchStart = LogLines().size();

    auto* engineObject = engine::GameObject::Create("ABTest");
    auto* abtest = engineObject->AddComponent<ABTestAnt>();
    ABTest::DownloadLimits limits;
    limits.connectTimeoutSeconds = timeoutSeconds;
    limits.totalTimeoutSeconds = timeoutSeconds;
    abtest->SetDownloadLimits(limits);
    std::optional<bool> result;
    abtest->Init(url, [&result](bool success) { result = success; });
    // Waits 5 s beyond the download's own timeout, so that a download that gives up can still
    // report it: 0.5 s gives 5.5 s.
    engine::HeadlessBackend::StepUntil([&result] { return result.has_value(); }, timeoutSeconds + 5);
    return result;
}

std::optional<bool> ABTestFixture::LaunchDrawing(int draw) {
    for (std::uint64_t seed = 1; seed < 100000; ++seed) {
        QuillonUtils::Random::Seed(seed);
        // Range leaves out its upper bound, so the draws are 1 to 99 and asking for 100 ends in
        // the failure below.
        if (QuillonUtils::Random::Range(1, 100) != draw) continue;
        // Trying the seed used up its first number. Seeding again makes the enrolment draw that
        // same number, provided it is the first draw of the launch.
        QuillonUtils::Random::Seed(seed);
        return Launch();
    }
    ADD_FAILURE() << "no seed draws " << draw;
    return std::nullopt;
}

bool ABTestFixture::LoggedSinceLaunch(const std::string& message) const {
    const auto& lines = LogLines();
    return std::any_of(
        lines.begin() + static_cast<std::ptrdiff_t>(_launchStart), lines.end(), [&](const std::string& line) {
            // The whole line has to match, so a message that is only part of a line is not found.
            return line == "ZandrilJsonManager>> " + message || line == "ZandrilJsonLoader>> ERROR: " + message;
        });
}

int ABTestFixture::JoinEvents() const {
    const auto& lines = LogLines();
    return static_cast<int>(std::count_if(
        lines.begin() + static_cast<std::ptrdiff_t>(_launchStart), lines.end(),
        [](const std::string& line) { return line.starts_with("AnalyticManager>> send EVENT: JoinABTestPanel"); }));
}

}  // namespace tw::test
