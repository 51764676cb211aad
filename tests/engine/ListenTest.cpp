/*
 * Checks that a handler a component registers through Listen lives exactly as long as that
 * component, whatever its enabled or active state. A small label component subscribes to the
 * test's event in Awake and stores each value it receives, so the tests can invoke the event and
 * compare the list. Normal destruction ends the subscription only after a Step, while a world
 * reset does so at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::World;

class MoneyLabel : public engine::Component {
public:
    explicit MoneyLabel(engine::Event<int>& money) : _money(money) {}
    std::vector<int> shown;

protected:
    void Awake() override {
        // The lambda captures this, so it must not outlive the component; Listen ties the two
        // together, which a plain += would not.
        Listen(_money, [this](int value) { shown.push_back(value); });
    }

private:
    engine::Event<int>& _money;
};

class Listening : public tw::test::WorldFixture {};

TEST_F(Listening, DestroyedComponentIsNoLongerCalled) {
    engine::Event<int> money;
    GameObject* go = GameObject::Create("label");
    auto* label = go->AddComponent<MoneyLabel>(money);
    money.Invoke(5);
    EXPECT_EQ(label->shown, (std::vector<int>{5}));

    World::Destroy(go);
    Step();
    EXPECT_TRUE(money.Empty());
    money.Invoke(6);  // would reach freed memory if the handler had stayed
}

TEST_F(Listening, DisabledOrInactiveComponentStillListens) {
    engine::Event<int> money;
    GameObject* go = GameObject::Create("label");
    auto* label = go->AddComponent<MoneyLabel>(money);
    label->SetEnabled(false);
    // Neither switch ends the subscription, so the label stays current while hidden.
    go->SetActive(false);
    money.Invoke(7);
    EXPECT_EQ(label->shown, (std::vector<int>{7}));
}

TEST_F(Listening, HandlerDestroyingItsOwnObjectFinishesTheInvocation) {
    engine::Event<int> money;
    GameObject* first = GameObject::Create("first");
    auto* a = first->AddComponent<MoneyLabel>(money);
    GameObject* second = GameObject::Create("second");
    auto* b = second->AddComponent<MoneyLabel>(money);
    const engine::Ref<GameObject> doomed(first);
    // Subscribed last, so both labels have their value before it runs. The Ref is null at the
    // second Invoke, which keeps Destroy from being called on the freed object.
    money += [doomed](int) {
        if (doomed) World::Destroy(doomed.get());
    };
    money.Invoke(1);
    EXPECT_EQ(a->shown, (std::vector<int>{1}));  // destruction waits for the end of the frame
    Step();
    money.Invoke(2);
    EXPECT_EQ(b->shown, (std::vector<int>{1, 2}));
}

TEST_F(Listening, WorldResetEndsEverySubscription) {
    engine::Event<int> money;
    GameObject::Create("label")->AddComponent<MoneyLabel>(money);
    World::Get().Reset();
    // Checked without a Step in between: Reset does not wait for a frame to end.
    EXPECT_TRUE(money.Empty());
}

}  // namespace
