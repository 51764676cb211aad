#pragma once
// The price of every box pushed into a truck: a stack of rising "+$" labels, newest at the start and each
// older one settling a label height above the next, with a coin burst per box. When every label is busy
// the price is not shown.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Text.h"

class PriceBoxShower : public engine::Component {
public:
    static constexpr int kCoinBursts = 8;
    static constexpr float kRiseSpeed = 300.0f;  // units per second
    static constexpr float kCoinBurstSeconds = 2.0f;

    // Scene wiring, as for the subject prices; the coin effect (a template object) may be absent.
    engine::Ref<engine::Text> _price;
    std::shared_ptr<const engine::AnimationClip> _pushPrice;
    engine::Ref<engine::GameObject> _rootPsMoney;
    int _sizeBuffer = 10;

    void AddPrice(double priceValue, bool smallVisibleValue);

    const std::vector<engine::Ref<engine::Text>>& PriceBuffer() const { return _priceBuffer; }
    const std::vector<engine::Ref<engine::GameObject>>& PsBuffer() const { return _psBuffer; }

protected:
    void Awake() override;

private:
    void show(engine::Text& label, const std::string& text);
    void burstCoins();
    engine::Routine toHide(engine::Ref<engine::GameObject> label);
    engine::Routine toHideCoins(engine::Ref<engine::GameObject> coins);
    engine::Routine toShift();

    std::vector<engine::Ref<engine::Text>> _priceBuffer;
    std::vector<engine::Ref<engine::GameObject>> _psBuffer;
    std::vector<engine::Ref<engine::GameObject>> _showing;  // oldest first
    // Every label that comes or goes: a settled stack waits for the next one.
    engine::Watched _showingChanged;
    bool _shifting = false;
    float _heightOfPriceText = 0;
    engine::Vec2 _startLocPosition;
};
