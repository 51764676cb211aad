/*
 * SetData builds the announcement by replacing the subject copy, the ant picture and the text, and
 * OnEnable finishes the preview if the window was hidden at that time. Both paths meet in
 * showPreview, so SetData may come before or after the window is shown.
 */
#include "windows/UINewStageWindow.h"

#include "core/QuillonOther.h"
#include "director/GameDirector.h"
#include "engine/World.h"
#include "factory/Subject.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "ui/UIWindowSystem.h"

void UINewStageWindow::Awake() {
    if (auto* placeholder = _subjectDefault.get()) placeholder->SetActive(false);
}

void UINewStageWindow::OnEnable() { showPreview(); }

void UINewStageWindow::showPreview() {
    auto* copy = _subject.get();
    // In a hidden window the copy cannot wake yet; OnEnable calls this again once it can.
    if (!copy || !copy->ActiveInHierarchy()) return;
    // A copy made while the window was hidden wakes only now, and its waking hides the preview; waking
    // it here first lets the preview stay.
    copy->SetActive(false);
    copy->SetActive(true);
    if (auto* subject = copy->GetComponent<::Subject>()) subject->SetPreview();
}

bool UINewStageWindow::HasStage(int stageIndex) const {
    auto* manager = GameDirector::Instance() ? GameDirector::Instance()->StageManager() : nullptr;
    return manager && stageIndex < manager->GetStageCount();
}

void UINewStageWindow::SetData(int stageIndex) {
    // The old copy goes before any lookup, so a missing stage or template cannot leave the
    // previous stage's subject in the window.
    if (auto* earlier = _subject.get()) engine::World::Destroy(earlier);
    _subject = nullptr;
    auto* manager = GameDirector::Instance() ? GameDirector::Instance()->StageManager() : nullptr;
    const Stage* stage = manager ? manager->GetStage(stageIndex) : nullptr;
    if (!stage) return;
    const StageData& data = stage->StageBox().StageData;

    auto* placeholder = _subjectDefault.get();
    if (auto* subjectTemplate = data.Subject.get(); subjectTemplate && placeholder) {
        if (auto* copy = engine::GameObject::Instantiate(*subjectTemplate, placeholder->Parent())) {
            // The placeholder is inactive but still supplies the transform, and its parent becomes
            // the parent of the copy.
            QuillonUtils::Other::CopyTransformInfo(*placeholder, *copy);
            copy->SetActive(true);
            _subject = copy;
            showPreview();
        }
    }
    if (auto* ant = _antDefault.get()) {
        ant->SetSprite(data.AntPreview);
        // The copy has just been added to the placeholder's parent; moving the ant to the end
        // keeps it after the copy if they share that parent.
        ant->gameObject().SetAsLastSibling();
    }
    if (auto* text = _text.get()) text->SetText("NEW STAGE!\nYou opened " + data.NameSubject + "!");
}

void UINewStageWindow::OnClickOkey() {
    if (auto* windows = GameDirector::Instance() ? GameDirector::Instance()->UIWindowSystem() : nullptr) {
        windows->RequestToHideCurrentWindow();
    }
}
