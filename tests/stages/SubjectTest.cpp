/*
 * Checks how a subject takes its size from the saved game, shrinks and returns to that size, and
 * shows one of its pictures at a time. Each test builds a subject by hand through make(), with a
 * scaled root, three variants and a preview, and then reads the transforms and active flags
 * directly. The size travels through the global saved data, so it has to be set before the object
 * is created.
 */
#include "factory/Subject.h"

#include <gtest/gtest.h>

#include <set>

#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "engine/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;

class SubjectTest : public tw::test::WorldFixture {
protected:
    // The saved data is global to the process, so it is reset on both sides of a test to keep one
    // test's size out of the next.
    SubjectTest() { GDAnts::SetData(GDContainer{}); }
    ~SubjectTest() override { GDAnts::SetData(GDContainer{}); }

    Subject& make(float sizeSubject) {
        GDAnts::Data().SizeSubject = sizeSubject;
        // The callback wires the root, variants and preview while the object is being created; the
        // tests rely on the saved size being applied as soon as make() returns, without a step.
        auto* object = GameObject::Create("Subject", nullptr, [](GameObject& root) {
            auto* subject = root.AddComponent<Subject>();
            auto* scaled = GameObject::Create("Root", &root);
            scaled->Transform().sizeDelta = {60, 100};
            subject->_root = scaled;
            for (int i = 0; i < 3; ++i) {
                subject->_variants.emplace_back(GameObject::Create("v", scaled)->AddComponent<engine::Image>());
            }
            subject->_preview = GameObject::Create("Preview", scaled)->AddComponent<engine::Image>();
        });
        return *object->GetComponent<Subject>();
    }
    static const engine::RectTransform& root(const Subject& s) { return s._root->Transform(); }
};

TEST_F(SubjectTest, GrowsUpwardFromItsBaseBySavedSize) {
    auto& subject = make(1.1f);
    EXPECT_FLOAT_EQ(root(subject).localScale.x, 1.1f);
    EXPECT_FLOAT_EQ(root(subject).localScale.y, 1.1f);
    // Growing by 10 % adds 10 units to the height of 100, and lifting the centre by half of that
    // keeps the base in place.
    EXPECT_NEAR(root(subject).localPosition.y, 5.0f, 1e-4);  // 5 % of its height of 100
    EXPECT_FALSE(subject._preview->gameObject().ActiveSelf());
}

TEST_F(SubjectTest, ShrinksToNaturalSizeOverTheGivenTimeOnlyWhenGrown) {
    struct Case {
        float sizeSubject;
        float halfway, end;
    };
    // Only sizes above 1 shrink: 1.5 passes 1.25 at half time on its way to 1, while 1.0 and 0.8
    // keep their size.
    for (const Case c : {Case{1.5f, 1.25f, 1.0f}, Case{1.0f, 1.0f, 1.0f}, Case{0.8f, 0.8f, 0.8f}}) {
        auto& subject = make(c.sizeSubject);
        Step();
        subject.SetSmallSize(0.5f);
        RunFor(0.25);
        EXPECT_NEAR(root(subject).localScale.x, c.halfway, 0.02f) << c.sizeSubject;
        // 0.25 s and 0.3 s add up to 0.55 s, just past the 0.5 s of the shrinking.
        RunFor(0.3);
        EXPECT_FLOAT_EQ(root(subject).localScale.x, c.end) << c.sizeSubject;
        // The saved size returns at once, with no step in between.
        subject.SetDefaultSize();
        EXPECT_FLOAT_EQ(root(subject).localScale.x, c.sizeSubject);
    }
}

TEST_F(SubjectTest, ShowsExactlyOneVariantChosenFromAllOfThem) {
    auto& subject = make(1.1f);
    // A fixed seed makes the 60 draws the same in every run, so finding all three variants does
    // not depend on luck.
    QuillonUtils::Random::Seed(7);
    std::set<int> seen;
    for (int draw = 0; draw < 60; ++draw) {
        subject.SetRandomVariant();
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            if (subject._variants[i]->gameObject().ActiveSelf()) {
                ++shown;
                seen.insert(i);
            }
        }
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(seen.size(), 3u);
    subject.SetPreview();
    EXPECT_TRUE(subject._preview->gameObject().ActiveSelf());
    for (auto& v : subject._variants) EXPECT_FALSE(v->gameObject().ActiveSelf());
}

}  // namespace
