#pragma once
// The value of every subject thrown into a stage's box, as a short-lived "+$" label with a coin burst.
// The labels are pooled; when every label is busy the first one is restarted with the new value. Prices
// that come within one moment of the newest label are added to its sum, so that the labels of a busy
// stage rise one after another instead of on top of each other, and they are drawn over the boxes.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Text.h"

class PriceSubjectShower : public engine::Component {
public:
    // Scene wiring: the label template (a template object), its show clip (only its length counts) and
    // the coin effect, which may be absent.
    engine::Ref<engine::Text> _price;
    std::shared_ptr<const engine::AnimationClip> _pushPrice;
    engine::Ref<engine::GameObject> _rootPsMoney;
    int _sizeBuffer = 10;
    // A price within this many seconds of the newest label's show joins its sum (0: each its own label);
    // the time a label takes to rise by its own height keeps the labels apart.
    float _mergeSeconds = 0;

    // Shows "+$" and the price in the short money format; smallVisibleValue keeps small values written.
    void AddPrice(double priceValue, bool smallVisibleValue);

    const std::vector<engine::Ref<engine::Text>>& PriceBuffer() const { return _priceBuffer; }

    // Restarts a coin effect: hidden and shown again, and its burst, if it has one, throws fresh coins.
    static void RestartCoins(engine::GameObject& effect);
    static constexpr int kCoinsPerBurst = 6;

protected:
    void Awake() override;

private:
    void show(engine::Text& label, std::size_t index, const std::string& text);
    engine::Routine toHide(engine::Ref<engine::Text> label);

    std::vector<engine::Ref<engine::Text>> _priceBuffer;
    engine::Ref<engine::Text> _newest;
    double _newestSum = 0;
    double _newestShownAt = 0;
    bool _newestSmallVisible = false;
};
