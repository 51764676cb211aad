/*
 * Boots the game in a chain: the SDK facade, the A/B parameters, the consent check, then the game
 * scene. Each of the two waiting steps reads the other's flag and sets its own, and the one that
 * finds the other done loads the scene. As the consent check starts from onUpdateCompleted, the
 * load on a first pass comes from onAccepted.
 */
#include "director/StartInit.h"

#include "ads/Deployment.h"
#include "ads/SDKsTW.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

std::string StartInit::ABTestAddress() {
    const char* path = engine::Device::IsAndroid() ? "/ad/ios/qvz/tunnel_works/tunnel_works_and.json"
                                                   : "/ad/ios/qvz/tunnel_works/tunnel_works.json";
    return Deployment::Get().ABTestHost + path;
}

void StartInit::Start() {
    engine::Log::Info("StartInit is started.");
    // Must come first: onUpdateCompleted and onAccepted use SDKs::Instance() without a null check.
    SDKs::Create<SDKsTW>();
    for (auto& object : _dontDestroyedObjects) {
        if (object) object->DontDestroyOnLoad();
    }
    auto* abtest = _abtest.get();
    if (abtest && abtest->IsInitialized()) {
        // A boot scene loaded again in the same process: the parameters were applied by the first one.
        onUpdateCompleted();
    } else if (abtest) {
        // The download may end after this component is gone; the Ref then tests false and the
        // answer is dropped.
        engine::Ref<StartInit> self(this);
        abtest->Init(ABTestAddress(), [self](bool /*success*/) {
            if (self) self->onUpdateCompleted();
        });
    } else {
        engine::Log::Error("StartInit>> no A/B engine in the boot scene; going on without it");
        onUpdateCompleted();
    }
}

void StartInit::onUpdateCompleted() {
    // Whatever the download did, the game starts, on the cached or default parameters.
    const bool consentDone = _gdprinitialized;
    // Set before CheckGDPR, since onAccepted reads it and could run within that call.
    _abtestInitialized = true;
    if (consentDone) engine::SceneManager::LoadScene(GameSceneIndex);
    engine::Ref<StartInit> self(this);
    SDKs::Instance()->CheckGDPR([self] {
        if (self) self->onAccepted();
    });
}

void StartInit::onAccepted() {
    SDKs::Instance()->GDPRConsent();
    const bool abtestDone = _abtestInitialized;
    _gdprinitialized = true;
    if (abtestDone) engine::SceneManager::LoadScene(GameSceneIndex);
}

void StartInit::tryStartGame() {
    if (_gdprinitialized && _abtestInitialized) engine::SceneManager::LoadScene(GameSceneIndex);
}
