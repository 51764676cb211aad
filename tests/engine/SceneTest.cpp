/*
 * Checks how loading a scene replaces the objects of the world. The fixture registers two
 * builders, and the markers they create carry the scene's index, so a test can tell whose objects
 * are alive. LoadSceneNow takes effect within the call, while LoadScene needs a Step before its
 * result can be seen.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

struct Marker : engine::Component {
    explicit Marker(int index) : scene(index) {}
    int scene;
    bool sawOther = false;
    void Awake() override { sawOther = engine::World::Get().FindObjectOfType<Marker>() != nullptr; }
};

class Scenes : public tw::test::WorldFixture {
protected:
    // Registering only stores the builders; their objects appear when a test loads the scene.
    Scenes() {
        SceneManager::Register(0, "Boot", [] { GameObject::Create("boot")->AddComponent<Marker>(0); });
        SceneManager::Register(1, "Game", [] {
            GameObject::Create("game")->AddComponent<Marker>(1);
            GameObject::Create("game2")->AddComponent<Marker>(1);
        });
    }
};

TEST_F(Scenes, LoadReplacesEverythingButSurvivors) {
    SceneManager::LoadSceneNow(0);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Boot");
    GameObject* keeper = GameObject::Create("keeper");
    GameObject::Create("child", keeper);
    keeper->Find("child")->DontDestroyOnLoad();  // marks the root

    SceneManager::LoadScene("Game");
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0) << "the load waits for the end of the frame";
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    // The three roots are the keeper, \"game\" and \"game2\"; \"boot\" is gone, and the keeper's
    // child is not a root.
    ASSERT_EQ(engine::World::Get().Roots().size(), 3u);
    EXPECT_EQ(engine::World::Get().Roots()[0]->Name(), "keeper");
    EXPECT_EQ(engine::World::Get().FindObjectOfType<Marker>()->scene, 1);
    EXPECT_EQ(SceneManager::LoadCount(), 2);
}

TEST_F(Scenes, SceneWakesAfterItIsWhollyBuilt) {
    SceneManager::LoadSceneNow(1);
    auto* first = engine::World::Get().FindObjectOfType<Marker>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->sawOther);
}

TEST_F(Scenes, UnknownSceneIsIgnored) {
    SceneManager::LoadSceneNow(0);
    SceneManager::LoadScene(7);
    SceneManager::LoadScene("Nowhere");
    // Without this step the check below would prove nothing, since even a known scene would not be
    // active yet.
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
}

}  // namespace
