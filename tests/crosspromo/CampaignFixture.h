#pragma once
// A JSON manager on a live object, a loopback cross-promotion server whose answer a test sets, the
// kit's clock fixed at a known moment and the kit's log collected.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>

#include "crosspromo/CPDateHandler.h"
#include "crosspromo/CPDeployment.h"
#include "crosspromo/CPJSONManager.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/WorldFixture.h"

namespace tw::test {

struct JSONResults : ICPJSONCallbacks {
    int loaded = 0;
    int failed = 0;
    void JSONLoaded() override { ++loaded; }
    void JSONFailedLoading() override { ++failed; }
    int Count() const { return loaded + failed; }
};

// The last POST the server saw.
struct SeenPost {
    std::string path, contentType, body;
};

class CampaignFixture : public WorldFixture {
protected:
    using Date = CPDateHandler::Date;

    CampaignFixture() {
        CPDeployment deployment;
        deployment.ProdUrl = server.Url();
        deployment.PreprodUrl = server.Url("/preprod");
        CPDeployment::Override(deployment);
        CPDateHandler::SetClock([this] { return now; });
        manager->SetCallbacks(&results);
    }

    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex);
        answerStatus = status;
        answerBody = std::move(body);
    }
    SeenPost LastPost() {
        std::lock_guard lock(mutex);
        return seen;
    }
    // Steps frames until the manager has reported, at most a few seconds of real time.
    bool AwaitResult() {
        return engine::HeadlessBackend::StepUntil([this] { return results.Count() > 0; }, 10);
    }

    Date now = std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9};
    std::mutex mutex;
    int answerStatus = 200;
    std::string answerBody;
    SeenPost seen;
    LoopbackServer server{[this](httplib::Server& s) {
        s.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            seen = {request.path, request.get_header_value("Content-Type"), request.body};
            response.status = answerStatus;
            response.set_content(answerBody, "application/json");
        });
    }};
    JSONResults results;
    CPJSONManager* manager = engine::GameObject::Create("CPKit")->AddComponent<CPJSONManager>();
    LogCapture log;
};

}  // namespace tw::test
