#include "content/StageOffersContent.h"

#include "content/Layout.h"
#include "content/WindowWidgets.h"
#include "stages/Stage.h"
#include "windows/UnlockStageByAds.h"

namespace content {
namespace {

constexpr Vec2 kHandSize{110, 130};
// The finger's tip lies in the picture's top-left part, this far in from its left and top edges.
constexpr Vec2 kTipInset{kHandSize.x * 0.2f, kHandSize.y * 0.1f};
// Points on the stage, in its units from its centre: the middle where taps hurry the ants, and the
// upgrade button, pointed at from its right, where the stage has room.
constexpr Vec2 kStageTapPoint{0, -30};
constexpr Vec2 kUpgradeButton{-layout::kStageColumn.width / 2 + 105, 25}, kUpgradeButtonSize{150, 80};
// Right of the lock, between the stage's caption line and its ground, so that it stays on its own stage.
constexpr Vec2 kOfferPosition{250, -10};
constexpr Vec2 kOfferSize{280, 150};

void unlockOffer(Stage& stage, GameObject& stageRoot) {
    auto* holder = box("UnlockStageByAds", &stageRoot, kOfferPosition, kOfferSize);
    auto* offer = holder->AddComponent<UnlockStageByAds>();
    offer->_stage = &stage;
    auto* root = panel("Root", holder, {0, 0}, kOfferSize, Color::RGB(250, 236, 205, 0.95f), 24);
    offer->_root = &root->gameObject();
    offer->_adsCounterText = label("Counter", &root->gameObject(), {0, 44}, {260, 50}, "0/2", 40, kBodyText);
    offer->_button = button("Watch", &root->gameObject(), {0, -26}, {250, 80}, "\u25B6 Unlock", kStayGreen);
    offer->_button->gameObject().Find("Label")->GetComponent<engine::Text>()->SetFontSize(40);
    offer->_block = blocker("Block", *offer->_button, 28);
    root->gameObject().SetActive(false);
}

}  // namespace

GameObject* BuildTutorialHand(const char* name, GameObject& parent, Vec2 tip) {
    // The finger is the picture's top-left part, so the picture hangs below and to the right of the tip.
    auto* hand =
        picture(name, &parent, {tip.x + kHandSize.x * 0.3f, tip.y - kHandSize.y * 0.4f}, kHandSize, "tutorial_hand");
    hand->gameObject().SetActive(false);
    return &hand->gameObject();
}

Vec2 HandTipUnder(Vec2 center, Vec2 size) { return {center.x, center.y - size.y / 2 - kTipInset.y}; }

Vec2 HandTipRightOf(Vec2 center, Vec2 size) { return {center.x + size.x / 2 + kTipInset.x, center.y}; }

void BuildStageOffers(Stage& stage, GameObject& stageRoot) {
    unlockOffer(stage, stageRoot);
    BuildTutorialHand("HandStage", stageRoot, kStageTapPoint);
    BuildTutorialHand("HandUpdateStage", stageRoot, HandTipRightOf(kUpgradeButton, kUpgradeButtonSize));
}

}  // namespace content
