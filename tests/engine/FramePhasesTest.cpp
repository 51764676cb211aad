// The frame loop reaches only the components that act in a phase; switching components off and on, in
// any of the ways the engine offers, must still give the same calls in the same order as a walk over
// every component would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::World;

std::vector<std::string> calls;

class Ticker : public engine::Component {
public:
    explicit Ticker(std::string tag) : _tag(std::move(tag)) {}
    std::function<void()> onUpdate;  // runs after the call is logged

protected:
    void Update() override {
        calls.push_back(_tag + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { calls.push_back(_tag + ".LateUpdate"); }

private:
    std::string _tag;
};

// Overrides no phase at all, so that the loop soon passes it by.
class Idle : public engine::Component {};

class FramePhases : public tw::test::WorldFixture {
protected:
    FramePhases() { calls.clear(); }

    // Runs a frame short of a fixed step and returns its calls.
    static std::vector<std::string> frame() {
        calls.clear();
        Step(0.001);
        return calls;
    }
};

struct Switch {
    const char* name;
    std::function<void(Ticker&, GameObject& parking)> off;
    std::function<void(Ticker&, GameObject& home)> on;
};

TEST_F(FramePhases, ComponentSwitchedOffForFramesComesBackInCreationOrder) {
    const std::vector<Switch> switches = {
        {"disabled", [](Ticker& t, GameObject&) { t.SetEnabled(false); },
         [](Ticker& t, GameObject&) { t.SetEnabled(true); }},
        {"object hidden", [](Ticker& t, GameObject&) { t.gameObject().SetActive(false); },
         [](Ticker& t, GameObject&) { t.gameObject().SetActive(true); }},
        {"parent hidden", [](Ticker& t, GameObject&) { t.gameObject().Parent()->SetActive(false); },
         [](Ticker& t, GameObject&) { t.gameObject().Parent()->SetActive(true); }},
        {"moved under a hidden object", [](Ticker& t, GameObject& parking) { t.gameObject().SetParent(&parking); },
         [](Ticker& t, GameObject& home) { t.gameObject().SetParent(&home); }},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        World::Get().Reset();
        GameObject* parking = GameObject::Create("parking");
        parking->SetActive(false);
        GameObject* home = GameObject::Create("home");
        GameObject::Create("a", home)->AddComponent<Ticker>("a");
        GameObject* middle = GameObject::Create("b", GameObject::Create("b-parent", home));
        auto* b = middle->AddComponent<Ticker>("b");
        GameObject::Create("c", home)->AddComponent<Ticker>("c");
        GameObject::Create("idle", home)->AddComponent<Idle>();
        frame();

        s.off(*b, *parking);
        EXPECT_EQ(frame(), (std::vector<std::string>{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
        frame();
        s.on(*b, *home);  // the order is the order of creation, wherever the object now hangs
        EXPECT_EQ(frame(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                                     "c.LateUpdate"}));
    }
}

TEST_F(FramePhases, SwitchesDuringAPhaseTakeEffectWhereTheWalkHasNotPassedYet) {
    GameObject* root = GameObject::Create("root");
    auto* early = GameObject::Create("early", root)->AddComponent<Ticker>("early");
    auto* trigger = GameObject::Create("trigger", root)->AddComponent<Ticker>("trigger");
    auto* late = GameObject::Create("late", root)->AddComponent<Ticker>("late");
    auto* dropped = GameObject::Create("dropped", root)->AddComponent<Ticker>("dropped");
    frame();
    early->SetEnabled(false);
    late->gameObject().SetActive(false);
    frame();  // both are out of the loop's lists by now

    trigger->onUpdate = [&] {
        early->SetEnabled(true);
        late->gameObject().SetActive(true);
        dropped->SetEnabled(false);
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"trigger.Update", "late.Update", "early.LateUpdate",
                                                 "trigger.LateUpdate", "late.LateUpdate"}));
    trigger->onUpdate = nullptr;
    EXPECT_EQ(frame(), (std::vector<std::string>{"early.Update", "trigger.Update", "late.Update", "early.LateUpdate",
                                                 "trigger.LateUpdate", "late.LateUpdate"}));
}

TEST_F(FramePhases, DestroyedComponentsLeaveTheLoopWhetherOnOffOrNotStarted) {
    GameObject* root = GameObject::Create("root");
    auto* on = GameObject::Create("on", root)->AddComponent<Ticker>("on");
    auto* off = GameObject::Create("off", root)->AddComponent<Ticker>("off");
    auto* kept = GameObject::Create("kept", root)->AddComponent<Ticker>("kept");
    frame();
    off->SetEnabled(false);
    frame();

    World::Destroy(on);
    World::Destroy(&off->gameObject());
    kept->onUpdate = [&] {
        kept->onUpdate = nullptr;
        World::Destroy(GameObject::Create("spawned", root)->AddComponent<Ticker>("spawned"));  // waits for its Start
    };
    frame();
    EXPECT_EQ(frame(), (std::vector<std::string>{"kept.Update", "kept.LateUpdate"}));
}

}  // namespace
