/*
 * Builds the scrolling column and hands its managers to the director. A fixed viewport holds the
 * tall content, and the stage template is the content's child. The stage manager receives that
 * template together with one StageData per entry, in the order of StageDataEntries. The director's
 * template holder is optional here: without it there is no shadow swatch and the stage data carry
 * no subject template.
 */
#include "content/StageColumnContent.h"

#include "balance/TimeScaleManager.h"
#include "content/Layout.h"
#include "content/StageData.h"
#include "content/StageOffersContent.h"
#include "content/StageTemplate.h"
#include "director/GameDirector.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "factory/ClawsMover.h"
#include "factory/Conveyour.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "ui/ThemeManager.h"

namespace content {

void BuildStageColumn(engine::GameObject& canvas, GameDirector& director) {
    using engine::GameObject;
    const auto& region = layout::kStageColumn;
    const auto clips = StageClipSet::Build();
    const auto entries = StageDataEntries();

    // The viewport stands still and clips; the content holds the stages top down from its top edge.
    auto* viewport = GameObject::Create("StageColumn", &canvas);
    viewport->Transform().localPosition = {region.Center().x, region.Center().y, 0};
    viewport->Transform().sizeDelta = {region.width, region.height};
    viewport->AddComponent<engine::Image>()->SetColor(engine::Color::RGB(200, 165, 115));
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    auto* content = GameObject::Create("Content", viewport);
    // With the pivot on the top edge, the content hangs down from the viewport's top, and a
    // stage's y counts down from zero.
    content->Transform().pivot = {0.5f, 1.0f};
    content->Transform().localPosition = {0, region.height / 2, 0};
    content->Transform().sizeDelta = {region.width, layout::kStageHeight * static_cast<float>(entries.size())};
    scroll->SetContent(content);
    scroll->SetVerticalNormalizedPosition(1);

    // These two markers belong to the viewport and not to the content, so they stay at its top and
    // bottom edges while the stages scroll.
    auto* top = GameObject::Create("TopWindow", viewport);
    top->Transform().localPosition = {0, region.height / 2, 0};
    auto* bottom = GameObject::Create("BottomWindow", viewport);
    bottom->Transform().localPosition = {0, -region.height / 2, 0};

    StageTemplateWiring wiring;
    // The claws and the conveyour are looked up under the canvas, so they have to be built before
    // this function runs.
    wiring.claws = canvas.GetComponentInChildren<ClawsMover>(true);
    wiring.conveyour = canvas.GetComponentInChildren<Conveyour>(true);
    // One image carries the shadow colour for ants and theme alike: the ant builder reads it and
    // the theme manager holds it.
    if (GameObject* templates = director._templates.get()) {
        auto* swatch = GameObject::Create("AntShadow", templates)->AddComponent<engine::Image>();
        swatch->SetColor(kAntShadow);
        wiring.antShadow = swatch;
        if (auto* themes = director.ThemeManager()) themes->AntShadow = swatch;
    }
    // The stage's own builder must run first, because it adds the Stage component that is
    // dereferenced for the offers.
    auto* stageTemplate =
        GameObject::Create("Stage", content, [build = StageTemplate(wiring, clips)](GameObject& root) {
            build(root);
            BuildStageOffers(*root.GetComponent<Stage>(), root);
        });
    // Half a stage below the content's top edge, so that the template's upper edge meets it.
    stageTemplate->Transform().localPosition = {0, -layout::kStageHeight / 2, 0};

    auto* managerObject = GameObject::Create("StageManager", &canvas);
    auto* manager = managerObject->AddComponent<StageManager>();
    manager->_topWindow = top;
    manager->_bottomWindow = bottom;
    manager->_rootCanvas = &canvas;
    manager->_templateStage = stageTemplate->GetComponent<Stage>();
    GameObject* templates = director._templates.get();
    // The index goes into the subject template's name, and the position in _stageDatas is the
    // stage's place in the data order.
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        StageData data;
        data.AntWalk = clips.antWalk;
        data.AntPreview = entries[i].AntPicture;
        data.NameSubject = entries[i].NameSubject;
        if (templates) data.Subject = BuildSubjectTemplate(*templates, i, entries[i], clips);
        manager->_stageDatas.push_back(std::move(data));
    }
    // Gives nine names, "prestige_1" to "prestige_9"; step 1 lies at index 0.
    for (int step = 1; step < 10; ++step)
        manager->_prestigeAchievementIcons.push_back("prestige_" + std::to_string(step));
    director._stageManager = manager;
    director._timeScaleManager = GameObject::Create("TimeScaleManager", &canvas)->AddComponent<TimeScaleManager>();
}

}  // namespace content
