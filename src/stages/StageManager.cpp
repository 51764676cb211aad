/*
 * Builds the stage column from the data entries and then decides each frame which of its stages
 * are switched on. Awake sorts the entries, copies the template stage once per entry and only then
 * subscribes to level-ups and game data changes, so their handlers find the column already filled.
 * Update compares the present placement of band and column with the remembered one and refreshes
 * the per-stage visibility flags when they differ. Those flags run parallel to the column vector:
 * the same index means the same stage in both.
 */
#include "stages/StageManager.h"

#include <algorithm>

#include "core/ComponentExtension.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "factory/FactoryManager.h"
#include "stages/Stage.h"
#include "ui/ThemeManager.h"

void StageManager::Awake() {
    _diactivatingInvisible = false;
    ComponentExtension::Invoke(
        *this, [this] { _diactivatingInvisible = true; }, kSecondsAllStagesOn);
    // What the stages are built from may be themed (the ants copy their shadow's colour), so the theme
    // goes on first, whichever of the two wakes first.
    if (auto* themes = GameDirector::Instance()->ThemeManager(); themes && !themes->Initialized()) themes->Init();
    // Needs the theme from the step above, because Init of a copied stage may already take themed
    // colours.
    buildColumn();
    if (auto* factory = GameDirector::Instance()->FactoryManager()) {
        Listen(factory->OnGameLevelUP, [this] { updateStageStates(); });
    }
    Listen(GDAnts::Data().GameInfo.OnUpdateData, [this] { updateStageStates(); });
}

// Without a template nothing is built and the column stays empty, a case that GetStage and Update
// both check for.
void StageManager::buildColumn() {
    auto* prefab = _templateStage.get();
    if (!prefab) return;
    auto& info = GDAnts::Data().GameInfo;
    std::vector<StageBox> descriptors;
    for (int i = 0; i < GetStageCount(); ++i)
        descriptors.emplace_back(_stageDatas[i], i, info.GetOrderNumberOfStage(i));
    // Entries with equal order numbers keep their data order. Order numbers 2, 0, 1 for entries 0,
    // 1, 2 give a column of entries 1, 2, 0.
    std::stable_sort(descriptors.begin(), descriptors.end(),
                     [](const StageBox& a, const StageBox& b) { return a.NumberOfStage < b.NumberOfStage; });

    auto& templateObject = prefab->gameObject();
    const float height = prefab->StageRect() ? prefab->StageRect()->Transform().Size().y : 0.0f;
    for (std::size_t j = 0; j < descriptors.size(); ++j) {
        auto* copy = engine::GameObject::Instantiate(templateObject, templateObject.Parent());
        auto* stage = copy ? copy->GetComponent<Stage>() : nullptr;
        if (!stage) continue;
        stage->Init(false, descriptors[j]);
        // The offset is taken from the copy's own starting place, which is the template's. With a
        // height of 300 the copies stand 0, 300 and 600 units below it.
        copy->Transform().localPosition.y -= height * static_cast<float>(j);
        _stagesWithCurrentOrder.emplace_back(stage);
    }
    templateObject.SetActive(false);
}

Stage* StageManager::GetStage(int stageIndex) const {
    // The clamp below needs this check: with no stages, last would be -1 and the range would run
    // backwards, which std::clamp does not allow.
    if (_stagesWithCurrentOrder.empty()) return nullptr;
    const int last = static_cast<int>(_stagesWithCurrentOrder.size()) - 1;
    return _stagesWithCurrentOrder[std::clamp(stageIndex, 0, last)].get();
}

const std::string& StageManager::prestige_getIcon(int index) const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string none;
    if (_prestigeAchievementIcons.empty()) return none;
    const int last = static_cast<int>(_prestigeAchievementIcons.size()) - 1;
    return _prestigeAchievementIcons[std::clamp(index, 0, last)];
}

void StageManager::updateStageStates() {
    for (auto& stage : _stagesWithCurrentOrder) {
        if (stage) stage->UpdateLockState();
    }
}

void StageManager::Update() {
    auto* topMarker = _topWindow.get();
    auto* bottomMarker = _bottomWindow.get();
    if (!topMarker || !bottomMarker || _stagesWithCurrentOrder.empty()) return;
    Placement now;
    now.canvasScale = _rootCanvas ? _rootCanvas->Transform().LossyScale().y : 1.0f;
    now.top = topMarker->Transform().Position().y;
    now.bottom = bottomMarker->Transform().Position().y;
    // The column is the parent shared by the stages. If it scrolls, is scaled, resized or turned,
    // one of these values changes and the flags are worked out again.
    if (auto* first = _stagesWithCurrentOrder.front().get(); first && first->gameObject().Parent()) {
        const auto& column = first->gameObject().Parent()->Transform();
        now.column = column.Position();
        now.columnScale = column.LossyScale();
        now.columnSize = column.Size();
        now.columnRotation = column.WorldRotation();
    }
    // The first pass through here always computes the flags, since nothing is known yet; this also
    // gives _visible its size before the loop below indexes it.
    if (!_placementKnown || !(now == _placement)) {
        _placementKnown = true;
        _placement = now;
        // Starts from true, so an entry whose handle is empty simply keeps that value.
        _visible.assign(_stagesWithCurrentOrder.size(), true);
        for (std::size_t i = 0; i < _stagesWithCurrentOrder.size(); ++i) {
            if (const Stage* stage = _stagesWithCurrentOrder[i].get())
                _visible[i] = isVisible(*stage, now.canvasScale, now.top, now.bottom);
        }
    }
    // Set every frame all the same: unlocking a stage switches it on wherever it stands.
    for (std::size_t i = 0; i < _stagesWithCurrentOrder.size(); ++i) {
        // Until the opening seconds have passed the second condition holds and the flags have no
        // effect.
        if (Stage* stage = _stagesWithCurrentOrder[i].get())
            stage->SetIsActiveStage(_visible[i] || !_diactivatingInvisible);
    }
}

// A stage counts as visible when its upper or lower edge lies in the band, limits included. With
// scale 0.5, height 200 and centre 100 the edges are 150 and 50; a band from 0 to 120 contains the
// lower one, so the stage stays on.
bool StageManager::isVisible(const Stage& stage, float canvasScale, float top, float bottom) const {
    auto* rect = stage.StageRect();
    if (!rect) return true;
    const float y = rect->Transform().Position().y;
    const float half = canvasScale * rect->Transform().Size().y * 0.5f;
    const auto inside = [&](float edge) { return edge >= bottom && edge <= top; };
    return inside(y + half) || inside(y - half);
}
