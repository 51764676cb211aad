#pragma once
// The developer console: the colour theme, the ant and subject sizes, the stage order, money, the game
// level, all stages open and a fresh saved game. Theme and sizes are stored in the saved game at once
// and take effect when Apply() loads the scene again. Every control is a plain function; the overlay
// pass only draws them.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class ConsoleOrderSubjects;

class ConsoleManager : public engine::Component {
public:
    static constexpr float kSizeStep = 0.1f, kMinSize = 0.1f, kMaxSize = 3.0f;
    static constexpr const char* kWindowTitle = "Developer console";

    // Scene wiring: the stage-order editor.
    engine::Ref<ConsoleOrderSubjects> _rootListSubjects;

    void OpenConsole();
    void HideConsole();
    bool IsOpen() const { return _root; }
    void HideListSubjects();

    // The controls, as their buttons call them.
    void OnPrevTheme() { changeTheme(-1); }
    void OnNextTheme() { changeTheme(+1); }
    void OnPrevSizeAnt();
    void OnNextSizeAnt();
    void OnPrevSizeSubject();
    void OnNextSizeSubject();
    void OnOpenListSubject();
    // Adds the money typed in the field (`_addMoneyIF`) when it is digits only.
    void OnAddMoney();
    void OnIncreaseGameLevel();

    // Loads the active scene again, so that theme and sizes take effect.
    void Apply();
    void UnlockAllLevels();
    void ResetUserData();
    void ResetUserDataAndQuit();

    // The add-money field's text.
    std::string _addMoneyIF;
    // What the field adds: digits only, and a value money can hold; nothing otherwise.
    static std::optional<double> ParseMoney(const std::string& text);

    // The texts beside the controls.
    const std::string& ValueTheme() const { return _valueTheme; }
    const std::string& ValueSizeAnt() const { return _valueSizenAnt; }
    const std::string& ValueSizeSubject() const { return _valueSizeSubject; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnOverlay() override;

private:
    void changeTheme(int step);
    void changeSize(float& size, float step);
    void refreshTexts();

    bool _root = false;  // the console's window is shown
    std::string _valueTheme, _valueSizenAnt, _valueSizeSubject;
};
