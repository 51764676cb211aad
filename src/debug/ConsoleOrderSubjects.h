#pragma once
// The stage-order editor of the developer console: one item per stage, top to bottom, each moved up or
// down a place; accepting stores the order in the progress and quits, so that the column is built in it
// at the next start.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "stages/StageBox.h"

// One row of the editor: its caption, and the Up and Down buttons that ConsoleOrderSubjects::Up and
// Down stand for.
struct ConsoleOrderSubjectItem {
    std::string Value;
};

struct ItemData {
    ConsoleOrderSubjectItem UIItem;
    ::StageBox StageBox;
};

class ConsoleOrderSubjects : public engine::Component {
public:
    static constexpr const char* kWindowTitle = "Stage order";

    // Builds the items from the stage column; runs when the editor is first shown.
    void Init();
    void ShowRoot();
    void HideRoot();
    bool IsShown() const { return _shown; }
    // Stores each item's place as its stage's display number, hides the editor and quits the game.
    void AcceptAndExit();

    // The items in their current order, top first.
    const std::vector<ItemData>& Items() const { return _itemDatas; }
    // One place up (not above the first) or down (not below the last) for the item at that place.
    void Up(int position);
    void Down(int position);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnOverlay() override;

private:
    void moveTo(std::size_t from, int to);

    std::vector<ItemData> _itemDatas;
    bool _initialized = false;
    bool _shown = false;
};
