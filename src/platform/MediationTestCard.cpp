/*
 * A full-screen test ad is built from panels and labels, and its closing reports whether the
 * countdown had run out. Show creates the card on a shared overlay layer, Update adds time and
 * rewrites the countdown text, and Close removes the card and calls back. CountdownFinished
 * decides the text, the end of the counting and the reported result alike, so what the player
 * reads agrees with what the caller is told.
 */
#include "platform/MediationTestCard.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Static.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shapes.h"

namespace platform {
namespace {

using engine::Canvas;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::shapes::box;

// Above the game's windows and its debug layers.
constexpr int kOverlaySortingOrder = 1000;
constexpr float kW = Canvas::kDesignWidth;
constexpr float kH = Canvas::kDesignHeight;
// Frame times added in floating point can end a hair short of the full time; with this margin
// 4.9999999999 of 5 seconds counts as finished.
constexpr double kTimeEpsilon = 1e-9;

constexpr float kCornerRadius = 20;

engine::Image* panel(const std::string& name, GameObject* parent, Vec2 center, Vec2 size, Color color) {
    return engine::shapes::panel(name, parent, center, size, color, kCornerRadius);
}

engine::Text* label(const std::string& name, GameObject* parent, Vec2 center, const std::string& text, float size,
                    Color color) {
    auto* written = box(name, parent, center, {kW - 80, size * 1.4f})->AddComponent<engine::Text>();
    written->SetText(text);
    written->SetFontSize(size);
    written->SetColor(color);
    written->SetRaycastTarget(false);
    return written;
}

engine::Ref<GameObject>& overlay() {
    static engine::Static<engine::Ref<GameObject>> layer(engine::StaticScope::World, "MediationOverlay");
    return *layer;
}

}  // namespace

GameObject& MediationOverlayLayer() {
    // The layer is built on first use and then shared by later cards; it is built anew if the
    // stored reference has become empty.
    if (auto* layer = overlay().get()) return *layer;
    auto* canvas = GameObject::Create("MediationSdkOverlay");
    canvas->AddComponent<Canvas>()->SetSortingOrder(kOverlaySortingOrder);
    canvas->DontDestroyOnLoad();
    // The canvas's origin is its centre; the cards are laid out from the bottom-left corner.
    auto* layer = GameObject::Create("Layer", canvas);
    layer->Transform().localPosition = {-kW / 2, -kH / 2, 0};
    layer->Transform().sizeDelta = {kW, kH};
    overlay() = layer;
    return *layer;
}

MediationTestCard& MediationTestCard::Show(Kind kind, const std::string& network, const std::string& adUnitId,
                                           double seconds, std::function<void(bool)> onClosed) {
    auto* root = box("MediationTestCard", &MediationOverlayLayer(), {0, 0}, {kW, kH});
    // Opaque and full screen, as a video is: nothing of the game can be pressed through it.
    panel("Backdrop", root, {kW / 2, kH / 2}, {kW, kH}, Color::RGB(10, 12, 30));
    const Color title = Color::RGB(255, 255, 255);
    const Color soft = Color::RGB(170, 180, 205);
    label("Network", root, {kW / 2, 1600}, network, 76, Color::RGB(255, 206, 84));
    label("Format", root, {kW / 2, 1490},
          kind == Kind::Rewarded ? "Rewarded video (test ad)" : "Interstitial (test ad)", 56, title);
    label("AdUnit", root, {kW / 2, 1400}, "Ad unit " + adUnitId, 34, soft);
    panel("Screen", root, {kW / 2, 1000}, {900, 506}, Color::RGB(34, 40, 70));

    auto* card = root->AddComponent<MediationTestCard>();
    card->_kind = kind;
    card->_adUnitId = adUnitId;
    card->_seconds = seconds;
    card->_onClosed = std::move(onClosed);
    card->_countdown = label("Countdown", root, {kW / 2, 620}, "", 64, title);
    auto* close = panel("Close", root, {kW - 150, 1800}, {240, 110}, Color::RGB(80, 88, 120));
    // The label helper makes a box almost as wide as the canvas, so its size is cut down here to
    // that of the button.
    label("Label", &close->gameObject(), {0, 0}, "\u2715 Close", 48, title)->transform().sizeDelta = {240, 110};
    card->_close = close->gameObject().AddComponent<engine::Button>();
    // The click handler holds a checked reference and not the raw pointer, so a click that comes
    // after the card has gone does nothing.
    engine::Ref<MediationTestCard> self(card);
    card->_close->OnClick() += [self] {
        if (self) self->Close();
    };
    // The countdown label was created with no text, and this fills it before the first Update.
    card->refresh();
    return *card;
}

bool MediationTestCard::CountdownFinished() const { return _elapsed + kTimeEpsilon >= _seconds; }

double MediationTestCard::SecondsLeft() const { return CountdownFinished() ? 0.0 : _seconds - _elapsed; }

void MediationTestCard::Close() {
    // A second call ends here, so the callback runs at most once.
    if (_closed) return;
    _closed = true;
    // The result and the callback are moved into locals before the object is destroyed, because
    // the card's members must not be relied on afterwards. The callback comes last, and nothing
    // here touches the card after it.
    const bool completed = CountdownFinished();
    auto onClosed = std::move(_onClosed);
    engine::World::Destroy(&gameObject());
    if (onClosed) onClosed(completed);
}

void MediationTestCard::Update() {
    if (CountdownFinished()) return;
    // Unscaled time keeps the countdown running at its normal pace when the game's time scale is
    // slowed or zero.
    _elapsed += engine::Time::UnscaledDeltaTime();
    refresh();
}

void MediationTestCard::refresh() {
    auto* text = _countdown.get();
    if (!text) return;
    const bool rewarded = _kind == Kind::Rewarded;
    if (CountdownFinished()) {
        text->SetText(rewarded ? "Reward earned! Close to collect it" : "Ad finished");
    } else {
        // Seconds are rounded up, so 4.2 left reads as 5. Taking the margin off first makes
        // 3.0000000001 read as 3 and not 4, and the lower bound of 1 keeps a 0 from appearing
        // while the countdown is still running.
        const int seconds = std::max(1, static_cast<int>(std::ceil(SecondsLeft() - kTimeEpsilon)));
        text->SetText((rewarded ? "Reward in " : "Ad ends in ") + std::to_string(seconds) +
                      (rewarded ? " (closing now gives nothing)" : ""));
    }
}

}  // namespace platform
