#pragma once
// Announces a newly opened stage with its ant and its subject. The subject's picture is a preview copy
// of the stage's subject template in the placeholder's place; each SetData replaces the earlier copy.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WindowDataReceivers.h"

class UINewStageWindow : public UIStageNumberWindow {
public:
    // Scene wiring.
    engine::Ref<engine::Image> _antDefault;
    engine::Ref<engine::GameObject> _subjectDefault;  // gives the subject its place and size; hidden
    engine::Ref<engine::Text> _text;

    // The stage at that position of the stage manager's column.
    bool HasStage(int stageIndex) const override;
    void SetData(int stageIndex) override;
    // Bound to the window's button.
    void OnClickOkey();

    engine::GameObject* Subject() const { return _subject.get(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void showPreview();
    engine::Ref<engine::GameObject> _subject;
};
