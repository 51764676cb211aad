/*
 * Pins down when the engine calls a component's callbacks, from creation through activation,
 * frames and pausing to destruction. A recording component appends "tag.Callback" lines to one
 * shared log, and the tests compare the whole log, so an extra or misplaced call fails as well as
 * a missing one. Creation and activation call back at once, whereas Start and the update callbacks
 * need a Step and destruction waits for its end. Tests therefore often clear the log between
 * phases, and choose the step length to decide whether a fixed step falls into the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::World;

// Kept outside the components so that it can still be read after they are destroyed; OnDisable and
// OnDestroy are logged on the way out.
std::vector<std::string> calls;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    GameObject* sibling = nullptr;  // looked up in Awake to prove the whole tree exists by then
    bool sawSibling = false;

protected:
    void Awake() override {
        log("Awake");
        // Stays false if the sibling has no Recorder yet at this moment, which would be the case
        // if Awake ran as soon as the first component was added. Tests that set no sibling skip
        // the lookup.
        if (sibling) sawSibling = sibling->GetComponent<Recorder>() != nullptr;
    }
    void OnEnable() override { log("OnEnable"); }
    void Start() override { log("Start"); }
    void Update() override { log("Update"); }
    void LateUpdate() override { log("LateUpdate"); }
    void FixedUpdate() override { log("FixedUpdate"); }
    void OnDisable() override { log("OnDisable"); }
    void OnDestroy() override { log("OnDestroy"); }
    void OnApplicationPause(bool paused) override { log(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { log("Quit"); }

private:
    void log(const std::string& what) { calls.push_back(_tag + "." + what); }
    std::string _tag;
};

class Lifecycle : public tw::test::WorldFixture {
protected:
    Lifecycle() { calls.clear(); }
};

TEST_F(Lifecycle, CallbacksRunInEngineOrderOverAWholeLife) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();

    // Start runs once, ahead of the first fixed step, and is not repeated in the second frame
    // below.
    Step(0.02);  // exactly one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    calls.clear();

    World::Destroy(go);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    Step(0.01);  // no fixed step in this frame
    // An object marked for destruction still gets the updates of its last frame, and is disabled
    // before it is destroyed.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>("c");
    Step();
    EXPECT_TRUE(calls.empty());

    parent->SetActive(true);
    // No Step comes between, so activation wakes the child synchronously, through its parent.
    // Start is absent because no frame has run yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    calls.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"})) << "Awake runs once";
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotUpdated) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    r->SetEnabled(false);
    // Drops the Awake and OnEnable from adding the component and the OnDisable from switching it
    // off, so only later calls count.
    calls.clear();
    Step();
    EXPECT_TRUE(calls.empty());
    r->SetEnabled(true);
    Step(0.001);  // too short for a fixed step
    // Start was held back while the component was disabled and comes in its first enabled frame;
    // Awake is not repeated.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, BuiltTreeWakesAfterItExists) {
    Recorder* first = nullptr;
    // The callback builds the tree under the new root, and waking is put off until it returns.
    // Component "a" is added before "b" exists on its sibling, so the lookup in Awake succeeds
    // only through this delay.
    GameObject::Create("root", nullptr, [&](GameObject& root) {
        GameObject* a = GameObject::Create("a", &root);
        GameObject* b = GameObject::Create("b", &root);
        first = a->AddComponent<Recorder>("a");
        first->sibling = b;
        b->AddComponent<Recorder>("b");
        EXPECT_TRUE(calls.empty()) << "nothing wakes while the tree is being built";
    });
    EXPECT_TRUE(first->sawSibling);
    // Each component gets Awake and OnEnable as a pair before the next one wakes; it is not all
    // Awakes first.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, PauseAndQuitReachActiveObjects) {
    GameObject::Create("on")->AddComponent<Recorder>("on");
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Recorder>("off");
    // Switched off after waking, so its OnDisable is already past when the log is cleared.
    off->SetActive(false);
    calls.clear();

    engine::Application::SetPaused(true);
    engine::Application::SetPaused(true);  // no change, no second callback
    engine::Application::SetPaused(false);
    World::Get().Shutdown();
    EXPECT_EQ(calls, (std::vector<std::string>{"on.Pause", "on.Resume", "on.Quit", "on.OnDisable", "on.OnDestroy",
                                               "off.OnDestroy"}))
        << "an inactive object was awoken once, so it is destroyed with OnDestroy but not disabled again";
}

TEST_F(Lifecycle, RefReadsNullAfterDestructionOnly) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    engine::Ref<Recorder> ref(r);
    engine::Ref<GameObject> objectRef(go);
    // An object and a component that nothing holds until they wait for the end of the frame.
    GameObject* unheld = GameObject::Create("b", go);
    auto* unheldComponent = unheld->AddComponent<Recorder>("b");
    World::Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    // Taken after Destroy but before the frame ends, so a reference made this late must also turn
    // null. The child is doomed through its parent, without a Destroy of its own.
    engine::Ref<GameObject> lateRef(unheld);
    engine::Ref<Recorder> lateComponentRef(unheldComponent);
    EXPECT_TRUE(lateRef);
    EXPECT_TRUE(lateComponentRef);
    // From here on the raw pointers dangle and only the Ref objects may be read.
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(lateRef);
    EXPECT_FALSE(lateComponentRef);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : engine::Component {
        void Update() override {
            // The guard limits it to one Recorder; otherwise the second frame would add another
            // and its Awake would appear in the log.
            if (!spawned) spawned = gameObject().AddComponent<Recorder>("new");
        }
        Recorder* spawned = nullptr;
    };
    GameObject::Create("a")->AddComponent<Spawner>();
    Step(0.001);
    // The new component wakes inside the running Update, but gets no LateUpdate in that frame
    // because it has not started.
    EXPECT_EQ(calls, (std::vector<std::string>{"new.Awake", "new.OnEnable"}));
    calls.clear();
    Step(0.001);
    EXPECT_EQ(calls, (std::vector<std::string>{"new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(Lifecycle, SiblingOrderAndReparenting) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    // The order becomes c, a, b, which moves b from index 1 to 2 without b being touched.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(root->Child(2), b);
    EXPECT_EQ(b->SiblingIndex(), 2);

    GameObject* other = GameObject::Create("other");
    other->SetActive(false);
    a->AddComponent<Recorder>("a");
    calls.clear();
    a->SetParent(other);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable"})) << "moving under an inactive parent disables";
    // The child has left the old parent's list, leaving c and b.
    EXPECT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(other->Find("a"), a);
    EXPECT_EQ(root->Find("c"), c);
    EXPECT_EQ(root->Find("missing"), nullptr);
}

TEST_F(Lifecycle, TemplateCloneIsAFreshBuildWithTheTemplatesTransform) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* tmpl = GameObject::Create(
        "Stage", holder, [](GameObject& root) { GameObject::Create("Box", &root)->AddComponent<Recorder>("box"); });
    // Set after the build callback has run, so the clone can have these values only by copying
    // them from the template, not by rebuilding.
    tmpl->Transform().localPosition = {10, 20};
    tmpl->Transform().localScale = {2, 2, 1};
    calls.clear();

    GameObject* clone = GameObject::Instantiate(*tmpl, holder);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Name(), "Stage(Clone)");
    EXPECT_EQ(clone->Transform().localPosition, (engine::Vec3{10, 20}));
    EXPECT_EQ(clone->Transform().localScale, (engine::Vec3{2, 2, 1}));
    ASSERT_NE(clone->Find("Box"), nullptr);
    EXPECT_NE(clone->Find("Box"), tmpl->Find("Box"));
    // Only the clone's box wakes here; the template's own was cleared from the log above.
    EXPECT_EQ(calls, (std::vector<std::string>{"box.Awake", "box.OnEnable"}));
    // An object created without a build callback has nothing to run again, so the result is null
    // and not an empty object.
    EXPECT_EQ(GameObject::Instantiate(*GameObject::Create("plain"), nullptr), nullptr);
}

// Each type asked for keeps a list of its own from the first question on: components made or destroyed
// later and objects switched off and on still give the answer of a walk over every component.
TEST_F(Lifecycle, FindObjectOfTypeFindsTheFirstInCreationOrderAsComponentsComeAndGo) {
    World& world = World::Get();
    // Asked while no Recorder exists, so the components added below must find their way into a
    // list that is already there.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    GameObject* first = GameObject::Create("First");
    auto* a = first->AddComponent<Recorder>("a");
    first->SetActive(false);
    auto* b = GameObject::Create("Second")->AddComponent<Recorder>("b");
    // The older component is on an inactive object and is passed over unless the argument is true.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), b);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), a);
    first->SetActive(true);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), a);
    // Destroys the component alone; its object lives on and takes another Recorder at the end.
    World::Destroy(a);
    Step();
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), b);
    World::Destroy(&b->gameObject());
    Step();
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), nullptr);
    auto* c = first->AddComponent<Recorder>("c");
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), c);
}

}  // namespace
