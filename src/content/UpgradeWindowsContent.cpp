/*
 * Builds the two upgrade windows as object trees and hands their parts to the window components,
 * which receive them through their fields. Both windows share one layout: a header, four property
 * cards, the bulk row, and the upgrade button with its blocker and stars. Positions are measured
 * from the centre of the panel, with y growing upwards. The order of creation matters, because a
 * cover has to come after what it covers. Each window ends by registering its root and id with the
 * window system.
 */
#include "content/UpgradeWindowsContent.h"

#include <string>
#include <vector>

#include "content/WindowWidgets.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Sprite.h"
#include "ui/ThemeManager.h"
#include "ui/UIWindowSystem.h"
#include "windows/UIBulkChoice.h"
#include "windows/UICellUpdrageFactory.h"
#include "windows/UICellUpdrageStage.h"
#include "windows/UIUpgradeFactoryWindow.h"
#include "windows/UIUpgradeStageWindow.h"

namespace content {
namespace {

constexpr Vec2 kWindowSize{960, 1320};
// Four cards land at y = 260, 110, -40 and -190. The last one ends at -255 and the bulk row begins
// at -260, so a fifth card would run into it.
constexpr float kCellTop = 260, kCellStep = 150;
constexpr Vec2 kCellSize{880, 130};
constexpr Vec2 kBulkRowPosition{0, -300};
constexpr Vec2 kBulkButtonSize{200, 80};
constexpr Vec2 kUpgradeButtonPosition{0, -480};
constexpr Vec2 kUpgradeButtonSize{560, 180};
constexpr Color kNextValue = Color::RGB(40, 140, 30);
constexpr Color kPassValue = Color::RGB(130, 115, 95);
constexpr Color kCellBack = Color::RGB(238, 218, 180);
constexpr Color kGold = Color::RGB(235, 180, 40);

// One property row: its name, then either "now -> next" (it goes up) or "now" alone (it stays). The
// rows are light cards in every theme, so their texts keep their own dark colours rather than the
// theme's, which is meant for the panel.
void buildCell(UICellUpdrage& cell, GameObject& row, const std::string& caption) {
    auto* back = &row;
    label("Caption", back, {-255, 0}, {350, kCellSize.y}, caption, 40, kBodyText);
    // Values run up to six or seven characters ("$21.7K", "3961%"): the current one ends against the
    // arrow, the next one starts after it, and both keep clear of it and of the card's edge.
    auto* upgrade = box("Upgrade", back, {200, 0}, {440, kCellSize.y});
    // Measured from the card's centre, this text ends at x = 160, the arrow takes 180 to 220 and
    // the next value starts at 240. Changing one width or centre means checking the other two.
    cell._valueCurrent1 = label("Current", upgrade, {-140, 0}, {200, kCellSize.y}, "", 44, kBodyText);
    cell._valueCurrent1->SetAlignment(engine::TextAlign::MiddleRight);
    label("Arrow", upgrade, {0, 0}, {40, kCellSize.y}, "\u2192", 48, kNextValue);
    cell._valueNext = label("Next", upgrade, {140, 0}, {200, kCellSize.y}, "", 44, kNextValue);
    cell._valueNext->SetAlignment(engine::TextAlign::MiddleLeft);
    cell._rootUpgrade = upgrade;
    // This layout overlaps the one above and has its own text for the current value. Neither root
    // is switched off here, so choosing between them is left to the cell.
    auto* pass = box("Pass", back, {220, 0}, {420, kCellSize.y});
    cell._valueCurrent2 = label("Current", pass, {0, 0}, {400, kCellSize.y}, "", 46, kPassValue);
    cell._rootPass = pass;
}

// Cell must derive from UICellUpdrage and have a _type that accepts Type. Callers name both
// arguments because Type cannot be deduced from a braced list. The result keeps the order of the
// rows.
template <typename Cell, typename Type>
std::vector<engine::Ref<Cell>> buildCells(GameObject* body, const std::vector<std::pair<Type, std::string>>& rows) {
    std::vector<engine::Ref<Cell>> cells;
    float y = kCellTop;
    for (const auto& [type, caption] : rows) {
        auto* back = panel("Cell_" + std::to_string(static_cast<int>(type)), body, {0, y}, kCellSize, kCellBack, 24);
        // The card is only a backing, so it must not take the pointer.
        back->SetRaycastTarget(false);
        auto* cell = back->gameObject().template AddComponent<Cell>();
        cell->_type = type;
        buildCell(*cell, back->gameObject(), caption);
        cells.emplace_back(cell);
        y -= kCellStep;
    }
    return cells;
}

// The small box only marks where the burst starts. The object is returned rather than the
// component, as the windows keep it in that form.
GameObject* stars(GameObject* body, Vec2 at) {
    auto* burst = box("Stars", body, at, {10, 10})->AddComponent<engine::ParticleBurst>();
    // Taken by reference, so the settings below reach the burst itself and not a copy.
    auto& config = burst->Config();
    config.sprite = engine::SpriteLibrary::Get("star");
    config.startColor = kGold;
    // Zero alpha at the end makes each star fade out as it shrinks and falls.
    config.endColor = Color::RGB(255, 240, 150, 0);
    config.spread = 140;
    config.gravity = -900;
    config.lifetime = 0.9f;
    config.startSize = 56;
    config.endSize = 20;
    return &burst->gameObject();
}

// The button that sells the next level: its caption above and the price below.
engine::Button* upgradeButton(GameObject* body, engine::Ref<engine::Text>& price) {
    auto* image = panel("ButtonUpgrade", body, kUpgradeButtonPosition, kUpgradeButtonSize, kStayGreen, 36);
    auto* object = &image->gameObject();
    label("Caption", object, {0, 40}, {kUpgradeButtonSize.x, 70}, "UPGRADE", 48, kTitleText);
    // Written into the caller's own field, so one call fills both the button and its price text.
    price = label("Price", object, {0, -35}, {kUpgradeButtonSize.x, 80}, "", 60, kTitleText);
    return object->AddComponent<engine::Button>();
}

// The ×1 / ×10 / MAX row between the cells and the upgrade button.
UIBulkChoice* bulkChoice(GameObject* body) {
    auto* row = box("BulkChoice", body, kBulkRowPosition, {3 * kBulkButtonSize.x + 40, kBulkButtonSize.y});
    auto* choice = row->AddComponent<UIBulkChoice>();
    choice->_chosenColor = kGold;
    choice->_otherColor = kCellBack;
    const char* captions[] = {"\u00D71", "\u00D710", "MAX"};
    for (int i = 0; i < 3; ++i) {
        // Centres the three buttons on the row: i = 0, 1, 2 gives x = -220, 0, 220, leaving gaps
        // of 20 and a total width of 640.
        const float x = (static_cast<float>(i) - 1) * (kBulkButtonSize.x + 20);
        choice->_buttons[static_cast<std::size_t>(i)] =
            button(std::string("Bulk_") + captions[i], row, {x, 0}, kBulkButtonSize, captions[i], kCellBack);
    }
    // Has to follow the loop, since button() writes each caption in white, which would be hard to
    // read on these light backs.
    widgets::recolorTexts(*row, kBodyText);
    return choice;
}

// For this panel size the button sits at (410, 580), level with the title bar and over its right
// end. It is built after the bar so that it is drawn on top.
void closeButton(GameObject* body, UIWindowSystem& system) {
    closesCurrentWindow(
        *button("Close", body, {kWindowSize.x / 2 - 70, kWindowSize.y / 2 - 80}, {100, 100}, "X", kQuitRed), system);
}

void stageWindow(GameObject& parent, UIWindowSystem& system, ThemeManager& themes) {
    auto parts = window(parent, "UpgradeStageWindow", "", kWindowSize, themes);
    // From here on the local name hides the window() helper, so the parts have to be made first.
    auto* window = parts.root->AddComponent<UIUpgradeStageWindow>();
    // The title is created blank and handed over for the component to fill.
    window->_stageTitle = parts.title;
    parts.title->SetFontSize(54);
    auto* body = parts.body;

    // The stage's picture: a plain box, or its prestige medal once it has a step.
    window->_iconOfBox = &picture("IconOfBox", body, {-330, 430}, {140, 140}, "box")->gameObject();
    // Shares its place with the box picture above, so the component needs both references to show
    // one or the other.
    window->_prestige_iconOnWindow = picture("PrestigeIcon", body, {-330, 430}, {140, 140}, "prestige_1");
    window->_level = bodyText(body, {60, 430}, {560, 110}, "", 70, themes);

    // Each card carries its property in _type, so its meaning does not depend on its place in the
    // list.
    window->_cells = buildCells<UICellUpdrageStage, TypeUICellUpdrageStage>(
        body, {{TypeUICellUpdrageStage::NumberAnts, "Ants"},
               {TypeUICellUpdrageStage::SpeedAnts, "Ant speed"},
               {TypeUICellUpdrageStage::SubjectValue, "Value"},
               {TypeUICellUpdrageStage::ParcelCapacity, "Box capacity"}});

    window->_buttonUpgrade = upgradeButton(body, window->_priceUpgrade);
    // Copies the button's place and size, so the button must already stand where it will stay. The
    // radius repeats the button's own 36 to make the corners match.
    window->_blockOfButton = blocker("BlockOfButton", *window->_buttonUpgrade, 36);
    window->_bulkChoice = bulkChoice(body);
    window->_psStars = stars(body, {kUpgradeButtonPosition.x, kUpgradeButtonPosition.y + 100});

    // At the top level the prestige offer covers the upgrade button.
    auto* offer = panel("Prestige", body, kUpgradeButtonPosition, {900, 260}, kCellBack, 30);
    // The offer spans y = -610 to -350, hiding the button's -570 to -390 while staying 10 clear of
    // the bulk row above. Its children are placed from its own centre.
    auto* offerObject = &offer->gameObject();
    window->_prestige_root = offerObject;
    window->_prestige_iconOnRoot = picture("PrestigeIcon", offerObject, {-350, 0}, {150, 150}, "prestige_1");
    label("Text", offerObject, {-130, 0}, {280, 220}, "Reset the stage\nx2 prices\nand values", 38, kBodyText);
    auto* reset = panel("ResetButton", offerObject, {240, 0}, {360, 180}, kGold, 30);
    label("Caption", &reset->gameObject(), {0, 35}, {360, 70}, "RESET", 50, kBodyText);
    label("Video", &reset->gameObject(), {0, -35}, {360, 60}, "\u25B6 Watch video", 38, kBodyText);
    window->_prestige_resetButton = reset->gameObject().AddComponent<engine::Button>();
    // The cover becomes a child of the offer, like the button it covers, so it is hidden and shown
    // along with it.
    window->_prestige_blockResetButton = blocker("BlockResetButton", *window->_prestige_resetButton, 30);
    // Starts hidden, otherwise it would cover the upgrade button from the outset.
    offerObject->SetActive(false);

    closeButton(body, system);
    system._upgradeStageWindow = window;
    system._windows.push_back({parts.root, WindowId::UpgradeStage});
}

void factoryWindow(GameObject& parent, UIWindowSystem& system, ThemeManager& themes) {
    auto parts = window(parent, "UpgradeFactoryWindow", "Factory Upgrade", kWindowSize, themes);
    auto* window = parts.root->AddComponent<UIUpgradeFactoryWindow>();
    auto* body = parts.body;

    // No reference is kept, because this picture has no second form to switch to, unlike the
    // stage's.
    picture("IconOfFactory", body, {-330, 430}, {150, 150}, "factory");
    window->_level = bodyText(body, {60, 430}, {560, 110}, "", 70, themes);
    window->_cells = buildCells<UICellUpdrageFactory, TypeUICellUpdrageFactory>(
        body, {{TypeUICellUpdrageFactory::NumberTrucks, "Trucks"},
               {TypeUICellUpdrageFactory::TruckSpeed, "Truck speed"},
               {TypeUICellUpdrageFactory::TruckCapacity, "Truck capacity"},
               {TypeUICellUpdrageFactory::LiftSpeed, "Lift speed"}});
    window->_buttonUpgrade = upgradeButton(body, window->_priceUpgrade);
    window->_blockButtonUpgrade = blocker("BlockButtonUpgrade", *window->_buttonUpgrade, 36);
    window->_bulkChoice = bulkChoice(body);
    window->_psStars = stars(body, {kUpgradeButtonPosition.x, kUpgradeButtonPosition.y + 100});

    closeButton(body, system);
    // Only the list entry leads the system to this window; the stage window is also stored in a
    // field of its own.
    system._windows.push_back({parts.root, WindowId::UpgradeFactory});
}

}  // namespace

void BuildUpgradeWindows(GameObject& windows, UIWindowSystem& system, ThemeManager& themes) {
    stageWindow(windows, system, themes);
    factoryWindow(windows, system, themes);
}

}  // namespace content
