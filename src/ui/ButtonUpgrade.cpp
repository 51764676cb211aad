#include "ui/ButtonUpgrade.h"

#include "director/GameDirector.h"

void ButtonUpgrade::AddCallback(std::function<void()> action) {
    if (auto* button = _button.get()) Listen(button->OnClick(), std::move(action));
}

void ButtonUpgrade::Start() { AddCallback(GameDirector::RunVibration); }

void ButtonUpgrade::show(const engine::Ref<engine::GameObject>& look) {
    for (auto* root : {&_rootMax, &_rootShow, &_rootMegaShow, &_prestige_rootReset}) {
        if (auto* object = root->get()) object->SetActive(root->get() == look.get());
    }
}
