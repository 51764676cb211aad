#include "support/GameFixture.h"

#include <algorithm>

#include "abtest/ABTestAnt.h"
#include "ads/Deployment.h"
#include "ads/SDKs.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "core/QuillonTime.h"
#include "crosspromo/CPDeployment.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/ABTestValues.h"

namespace tw::test {

GameFixture::GameFixture() {
    // The process is clean (WorldFixture); what follows is the game's own setup.
    GDAnts::SetData(GDContainer{});
    engine::Resources::SetFolder(TW_ASSETS_DIR);
    Deployment deployment = Deployment::Get();
    deployment.ABTestHost = kNoServer;
    deployment.RemoteConfigHost = kNoServer;
    Deployment::Override(deployment);
    // The cross-promotion kit starts with the facade: it must not reach a server that happens to run.
    CPDeployment::Override(CPDeployment{kNoServer, kNoServer});
    ResetABParameters();
    QuillonUtils::Random::Seed(1);
    QuillonUtils::Time::SetClock([this] { return static_cast<double>(clockSeconds); });
    _listener = engine::Log::Listen([this](engine::LogLevel, const std::string& line) { _logLines.push_back(line); });
    content::RegisterScenes();
}

GameFixture::~GameFixture() {
    // Objects go while the log is still heard and the data folder still exists; the statics follow.
    engine::World::Get().Reset();
}

void GameFixture::SetClock(std::int64_t seconds) { clockSeconds = seconds; }

void GameFixture::BootIntoGame() {
    engine::SceneManager::LoadSceneNow(content::BootSceneIndex);
    ASSERT_TRUE(StepUntilGameScene());
}

bool GameFixture::StepUntilGameScene(double realSecondsLimit) {
    return engine::HeadlessBackend::StepUntil(
        [] { return engine::SceneManager::ActiveSceneIndex() == content::GameSceneIndex; }, realSecondsLimit);
}

bool GameFixture::Logged(const std::string& line) const {
    return std::find(_logLines.begin(), _logLines.end(), line) != _logLines.end();
}

}  // namespace tw::test
