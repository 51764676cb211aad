#include "ui/ButtonUpgrade.h"

#include "director/GameDirector.h"

void ButtonUpgrade::AddCallback(std::function<void()> action) {
    if (auto* button = _button.get()) Listen(button->OnClick(), std::move(action));
}

void ButtonUpgrade::Start() { AddCallback(GameDirector::RunVibration); }

// Every money change asks each stage's button for its look: each handle is read once.
void ButtonUpgrade::show(const engine::Ref<engine::GameObject>& look) {
    const engine::GameObject* wanted = look.get();
    for (auto* root : {&_rootMax, &_rootShow, &_rootMegaShow, &_prestige_rootReset}) {
        if (auto* object = root->get()) object->SetActive(object == wanted);
    }
}
