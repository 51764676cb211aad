/*
 * Lets a test drive the kit end to end over real HTTP on the local machine. Serve writes the
 * campaign, binds the server, runs it on its own thread and points CPDeployment at it; Start then
 * initializes the kit, and AskSquare waits for a creative, asks for it and reads the answer from
 * the listener. Serve has to come before Start. The test thread steps the engine's frames while
 * the server thread answers, and Hits asks that server what it has counted.
 */
#pragma once
// The whole kit on a live "CPKit" object, fed by the development server from a campaign the test
// writes, with a listener that keeps what the kit tells the game.
#include <httplib.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "crosspromo/CPAdsManager.h"
#include "crosspromo/CPConfigManager.h"
#include "crosspromo/CPDeployment.h"
#include "crosspromo/CPFileManager.h"
#include "crosspromo/CPJSONManager.h"
#include "crosspromo/CrossPromotionKit.h"
#include "devserver/DevServer.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace tw::test {

// The shared pointers keep a creative alive after the kit has moved on, so a test can still track
// an impression or a click on it.
struct KitListener : IPublicCallbacks {
    int initialized = 0;
    int failed = 0;
    std::vector<std::shared_ptr<CPDisplayAsset>> received;
    std::vector<std::string> squareFailures;

    void CPKitInitialized() override { ++initialized; }
    void CPKitFailedInitialized() override { ++failed; }
    void InterstitialReady() override {}
    void SquareVideoReady() override {}
    void NativeAdReady() override {}
    void InterstitialStart() override {}
    void InterstitialShown() override {}
    // Square and native creatives go into the same list in order of arrival, so back() is the
    // latest of either kind.
    void SquareVideoReceived(std::shared_ptr<CPDisplayAsset> infos) override { received.push_back(std::move(infos)); }
    void NativeAdReceived(std::shared_ptr<CPDisplayAsset> infos) override { received.push_back(std::move(infos)); }
    void InterstitialFailed(const std::string&) override {}
    void SquareVideoFailed(const std::string& placement) override { squareFailures.push_back(placement); }
    void NativeAdFailed(const std::string&) override {}
};

// One square ad of the served campaign.
struct SquareAd {
    // Also makes the app id, the app name, the picture's file name and the tracking paths: id 2
    // gives "App 2" and /track/click/2.
    int id;
    int priority;
    int capping;
};

class KitFixture : public WorldFixture {
protected:
    // Must equal the placement key that Serve writes into each ad.
    static constexpr const char* kPlacement = "square_rewarded";

    // The server is stopped before the join, which waits for Run to return, and a thread still
    // joinable when destroyed would end the process. A test that never serves has neither server
    // nor thread, hence both checks.
    ~KitFixture() override {
        if (dev) dev->Stop();
        if (serving.joinable()) serving.join();
    }

    // Serves a campaign of these square ads, each named "App N" with the creative square-N.png.
    void Serve(const std::vector<SquareAd>& ads, int cappingDuration = 24) {
        // Call this at most once per test: assigning a new thread over one that is still running
        // ends the process. An empty ad list is valid and gives "ads":[].
        std::string list;
        for (const SquareAd& ad : ads) {
            const std::string id = std::to_string(ad.id);
            if (!list.empty()) list += ",";
            // "{server}" is written as it stands; the links the kit ends up with carry the
            // server's own address in its place.
            list += R"({"id":)" + id + R"(,"app_id":"com.example.app)" + id +
                    R"(","version_min":1,"format":"square",)" + R"("capping":)" + std::to_string(ad.capping) +
                    R"(,"priority":)" + std::to_string(ad.priority) +
                    R"(,"media":{"asset_url":"{server}/creatives/square-)" + id +
                    R"(.png","asset_type":"image","app_name":"App )" + id +
                    R"(","title":"T","urgent_stamp":"false","call_to_action":"Play"},"placement":{"square_rewarded":)" +
                    R"({"impression_link":"{server}/track/impression/)" + id +
                    R"(","click_link":"{server}/track/click/)" + id + R"("}}})";
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the server starts.
        std::ofstream(served / "campaign.json") << R"({"results":{"version_min":1,"capping_duration":)" +
                                                       std::to_string(cappingDuration) +
                                                       R"(,"cache_duration":24,"ads":[)" + list + "]}}";
        devserver::Options options;
        options.port = 0;
        options.campaignFolder = served.Path();
        dev = std::make_unique<devserver::DevServer>(options, [](const std::string&) {});
        // Binding comes before the thread starts and before Address is read, because port 0 leaves
        // the real port open until then. A failure here returns from Serve only, not from the
        // test.
        ASSERT_TRUE(dev->Bind());
        serving = std::thread([this] { dev->Run(); });
        CPDeployment deployment;
        deployment.ProdUrl = dev->Address();
        deployment.PreprodUrl = dev->Address();
        CPDeployment::Override(deployment);
    }

    // Starts the kit and waits for the campaign and the first square creative.
    bool Start() {
        // The managers are handed over before initialization, which starts the loading that needs
        // them.
        kit.SetEnabled(true);
        kit.SetConfigManagers(object);
        kit.InitializeCrossPromo(REQUEST_SERVER::PROD, 17, &listener);
        return AwaitSquare();
    }
    bool AwaitSquare() {
        return engine::HeadlessBackend::StepUntil([this] { return kit.CreativeReady(kPlacement, CPAdFormat::square); },
                                                  10);
    }
    // Asks for the next square once one is ready; the shown ad's app name ("App N"), empty when none came.
    std::string AskSquare() {
        if (!AwaitSquare()) return "";
        // Comparing the count before and after keeps an ask that delivers nothing from returning
        // the previous ad's name. It relies on the listener being called within AskCreative.
        const std::size_t before = listener.received.size();
        kit.AskCreative(kPlacement, CPAdFormat::square);
        return listener.received.size() > before ? listener.received.back()->AppName : "";
    }
    std::string Hits() {
        // This call blocks the test thread, which works because the server answers on its own
        // thread. No answer gives an empty string, so a caller polling for a path simply tries
        // again.
        httplib::Client client("127.0.0.1", dev->Port());
        auto answer = client.Get("/track/hits");
        return answer ? answer->body : "";
    }

    TempDataFolder served;
    std::unique_ptr<devserver::DevServer> dev;
    std::thread serving;
    // Built by a member initializer, after the WorldFixture base. Start passes this object to the
    // kit, which works with the components on it.
    engine::GameObject* object = [] {
        auto* kitObject = engine::GameObject::Create("CPKit");
        kitObject->AddComponent<CPFileManager>();
        kitObject->AddComponent<CPAdsManager>();
        kitObject->AddComponent<CPConfigManager>();
        kitObject->AddComponent<CPJSONManager>();
        return kitObject;
    }();
    CrossPromotionKit kit;
    KitListener listener;
};

}  // namespace tw::test
