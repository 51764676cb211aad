/*
 * Builds two windows, one for a newly opened stage and one for a money reward. Each gets a shared
 * frame from window(), its own component with pointers to the parts that change, and an entry in
 * the window system under its id. The system also keeps a typed pointer to each component.
 */
#include "content/NewStageWindowsContent.h"

#include "content/WindowWidgets.h"
#include "ui/ThemeManager.h"
#include "ui/UIGotMoney.h"
#include "ui/UIWindowSystem.h"
#include "windows/UINewStageWindow.h"

namespace content {
namespace {

// The subject templates are 60 units wide; the window shows them three times as large.
constexpr float kSubjectScale = 3;

void newStageWindow(GameObject& parent, UIWindowSystem& system, ThemeManager& themes) {
    const Vec2 size{900, 900};
    auto parts = window(parent, "NewStageWindow", "New Stage", size, themes);
    // From here on this name hides the window() helper, so the frame has to be made first.
    auto* window = parts.root->AddComponent<UINewStageWindow>();
    auto* body = parts.body;
    // The text and the ant's picture start empty, to be filled for the stage in question.
    window->_text = bodyText(body, {0, 210}, {800, 180}, "", 60, themes);
    window->_antDefault = picture("Ant", body, {-150, -60}, {260, 210}, "");
    auto* placeholder = box("SubjectDefault", body, {170, -60}, {60, 60});
    // The 60-unit placeholder covers 60 * 3 = 180 units on screen, and a subject placed inside it
    // is enlarged with it.
    placeholder->Transform().localScale = {kSubjectScale, kSubjectScale, 1};
    window->_subjectDefault = placeholder;
    auto* okey = button("Okey", body, {0, -330}, {360, 140}, "OK", kStayGreen);
    window->Listen(okey->OnClick(), [window] { window->OnClickOkey(); });
    system._newStageWindow = window;
    system._windows.push_back({parts.root, WindowId::NewStage});
}

void gotMoneyWindow(GameObject& parent, UIWindowSystem& system, ThemeManager& themes) {
    const Vec2 size{860, 640};
    auto parts = window(parent, "GotMoneyWindow", "Reward", size, themes);
    auto* window = parts.root->AddComponent<UIGotMoney>();
    auto* body = parts.body;
    picture("Coin", body, {0, 120}, {110, 110}, "coin");
    window->_moneyInfoText = bodyText(body, {0, -40}, {760, 170}, "", 60, themes);
    // This button closes the window directly, while the one for a new stage goes through its
    // component's OnClickOkey.
    closesCurrentWindow(*button("Okey", body, {0, -210}, {340, 130}, "OK", kStayGreen), system);
    system._gotMoneyWindow = window;
    system._windows.push_back({parts.root, WindowId::GotMoney});
}

}  // namespace

void BuildNewStageWindows(GameObject& windows, UIWindowSystem& system, ThemeManager& themes) {
    newStageWindow(windows, system, themes);
    gotMoneyWindow(windows, system, themes);
}

}  // namespace content
