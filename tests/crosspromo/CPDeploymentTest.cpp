/*
 * Checks that the cross-promotion servers are read from deployment.json in the resources folder,
 * with a local server as the default. The settings are kept between calls, so a change of folder
 * or file shows only after Reload.
 */
#include <gtest/gtest.h>

#include "crosspromo/CPDeployment.h"
#include "crosspromo/CPJSONManager.h"
#include "engine/Resources.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace {

class CPDeploymentTest : public tw::test::WorldFixture {
protected:
    tw::test::TempDataFolder assets;
};

TEST_F(CPDeploymentTest, TheServersComeFromTheDeploymentFileOrDefaultToTheDevelopmentServer) {
    engine::Resources::SetFolder(TW_ASSETS_DIR);
    CPDeployment::Reload();
    EXPECT_EQ(CPDeployment::Get().ProdUrl, "http://127.0.0.1:8047");
    EXPECT_EQ(CPJSONManager::REQUEST_URL(), "http://127.0.0.1:8047/api/v1/campaigns/placements");

    engine::Resources::SetFolder(assets.Path());
    tw::test::WriteBytes(assets / "deployment.json",
                         R"({"crossPromotionUrl": "https://cp.example", "crossPromotionPreprodUrl": 7})");
    CPDeployment::Reload();
    EXPECT_EQ(CPDeployment::Get().ProdUrl, "https://cp.example");
    EXPECT_EQ(CPDeployment::Get().PreprodUrl, "http://127.0.0.1:8047") << "a value of the wrong kind is ignored";

    // Broken JSON drops the file as a whole, and ProdUrl returns to the default instead of keeping
    // the value from the previous reload.
    tw::test::WriteBytes(assets / "deployment.json", "[not an object");
    CPDeployment::Reload();
    EXPECT_EQ(CPDeployment::Get().ProdUrl, "http://127.0.0.1:8047");
}

}  // namespace
