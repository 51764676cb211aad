#pragma once
// The column of stages: built once when the game scene starts, one stage per data entry in the player's
// display order, top to bottom. Every frame it switches off the stages outside the visible band (after
// the first seconds, so that the column settles first) and switches the others on. Which stages are in
// the band is worked out again only when the band or the column has moved.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "stages/StageData.h"

class Stage;

class StageManager : public engine::Component {
public:
    static constexpr float kSecondsAllStagesOn = 4.0f;

    // Scene wiring.
    engine::Ref<engine::GameObject> _topWindow;          // upper edge of the visible band
    engine::Ref<engine::GameObject> _bottomWindow;       // lower edge of the visible band
    engine::Ref<engine::GameObject> _rootCanvas;         // its vertical scale turns stage heights into world units
    engine::Ref<Stage> _templateStage;                   // a template object; hidden after the build
    std::vector<StageData> _stageDatas;                  // data order
    std::vector<std::string> _prestigeAchievementIcons;  // sprite names, one per prestige step

    int GetStageCount() const { return static_cast<int>(_stageDatas.size()); }
    // The stage at that position from the top, the index clamped into the column.
    Stage* GetStage(int stageIndex) const;
    const std::string& prestige_getIcon(int index) const;
    void updateStageStates();

    const std::vector<engine::Ref<Stage>>& Stages() const { return _stagesWithCurrentOrder; }
    bool DiactivatingInvisible() const { return _diactivatingInvisible; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Where the band and the column stand: the stages keep their places in the column, so the same
    // placement means the same stages in the band.
    struct Placement {
        float canvasScale = 0, top = 0, bottom = 0;
        engine::Vec3 column{};
        engine::Vec2 columnScale{}, columnSize{};
        float columnRotation = 0;
        bool operator==(const Placement&) const = default;
    };

    void buildColumn();
    bool isVisible(const Stage& stage, float canvasScale, float top, float bottom) const;

    std::vector<engine::Ref<Stage>> _stagesWithCurrentOrder;
    bool _diactivatingInvisible = false;
    bool _placementKnown = false;
    Placement _placement;
    std::vector<bool> _visible;  // per stage of the column, for the placement above
};
