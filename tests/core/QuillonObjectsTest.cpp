/*
 * Builds small object trees and checks the helpers that copy an object's place in the scene and
 * walk a tree. The copying half compares parent, position, rotation and scale with the template's.
 * The walking half records names in visiting order, so both the order and the skipped objects show
 * in one comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QuillonOther.h"
#include "engine/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using QuillonUtils::Other;

class SceneObjects : public tw::test::WorldFixture {};

TEST_F(SceneObjects, CloneKeepsTheTemplatesPlaceUnderItsParent) {
    GameObject* column = GameObject::Create("column");
    GameObject* stage =
        GameObject::Create("stage", column, [](GameObject& root) { GameObject::Create("ants", &root); });
    stage->Transform().localPosition = {5, -260};
    stage->Transform().localRotation = 90;
    stage->Transform().localScale = {0.5f, 0.5f, 1};

    GameObject* clone = Other::InstatiateWithSafeTransformInfo(*stage);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), column);
    EXPECT_EQ(clone->Transform().localPosition, stage->Transform().localPosition);
    EXPECT_EQ(clone->Transform().localRotation, 90);
    EXPECT_EQ(clone->Transform().localScale, stage->Transform().localScale);
    EXPECT_NE(clone->Find("ants"), nullptr);

    GameObject* elsewhere = GameObject::Create("loose");
    // Created without a parent, so finding it under column afterwards shows that CopyTransformInfo
    // moves the object in the tree as well as copying its transform.
    Other::CopyTransformInfo(*stage, *elsewhere);
    EXPECT_EQ(elsewhere->Parent(), column);
    EXPECT_EQ(elsewhere->Transform().localPosition, stage->Transform().localPosition);
}

TEST_F(SceneObjects, DoForAllWalksParentsFirstAndSkipsRejectedSubtrees) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject::Create("a1", a);
    GameObject* b = GameObject::Create("b", root);
    GameObject::Create("b1", b);
    GameObject::Create("c", root);

    std::vector<std::string> seen;
    Other::DoForAll(root, [&](GameObject& o) { seen.push_back(o.Name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "a1", "b", "b1", "c"}));

    seen.clear();
    // The predicate turns down b, which also drops its child b1 although b1 itself would pass; the
    // walk goes on with the sibling c.
    Other::DoForAll(
        root, [&](GameObject& o) { seen.push_back(o.Name()); }, [](GameObject& o) { return o.Name() != "b"; });
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "a1", "c"}));

    seen.clear();
    // A null root is a valid argument: the callback does not run.
    Other::DoForAll(nullptr, [&](GameObject& o) { seen.push_back(o.Name()); });
    EXPECT_TRUE(seen.empty());
}

}  // namespace
