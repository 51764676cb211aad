#pragma once
// The boot scene: creates the SDK facade, fetches the A/B configuration, runs the consent check, and
// then loads the game scene, exactly once, when both have finished.
#include <vector>

#include "abtest/ABTest.h"
#include "director/SceneIndices.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class StartInit : public engine::Component {
public:
    static constexpr int GameSceneIndex = scenes::GameSceneIndex;

    // Scene wiring.
    engine::Ref<ABTest> _abtest;
    std::vector<engine::Ref<engine::GameObject>> _dontDestroyedObjects;

    // The A/B document's address for this platform on the configuration host.
    static std::string ABTestAddress();
    // Loads the game scene if both steps are done.
    void tryStartGame();

    bool GdprInitialized() const { return _gdprinitialized; }
    bool AbtestInitialized() const { return _abtestInitialized; }

protected:
    void Start() override;

private:
    void onUpdateCompleted();
    void onAccepted();

    bool _gdprinitialized = false;
    bool _abtestInitialized = false;
};
