/*
 * Builds the rating popup as two pages in one window, first a question and then an offer to rate.
 * Only the start page is visible at first; a separate watcher object receives both pages and their
 * buttons, and so can lead the player from one to the other.
 */
#include "content/RatingPopupContent.h"

#include "bonuses/RatingPopupAnt.h"
#include "content/Layout.h"
#include "content/WindowWidgets.h"
#include "ui/UIWindowSystem.h"

namespace content {
namespace {

constexpr engine::Vec2 kSize{860, 760};
constexpr Color kDeclineGrey = Color::RGB(150, 140, 128);
constexpr Color kStarGold = Color::RGB(245, 180, 40);

GameObject* page(const std::string& name, GameObject* body) {
    // The pages hold only the page's own contents, under the shared title bar.
    return box(name, body, {0, -40}, {kSize.x, kSize.y - 120});
}

}  // namespace

void BuildRatingPopup(GameObject& windowRoots, UIWindowSystem& system, ThemeManager& themes) {
    auto parts = window(windowRoots, "RatingPopupWindow", "Rate Us", kSize, themes);

    auto* start = page("StartPage", parts.body);
    bodyText(start, {0, 120}, {760, 240}, "Do you enjoy\nTunnel Works?", 60, themes);
    auto* like = button("LikeButton", start, {-190, -170}, {340, 130}, "Yes!", kStayGreen);
    auto* notReally = button("NotReallyButton", start, {190, -170}, {340, 130}, "Not really", kDeclineGrey);

    auto* offer = page("Offer5StarsPage", parts.body);
    bodyText(offer, {0, 150}, {760, 220}, "Thank you!\nWould you rate us\nfive stars?", 46, themes);
    label("Stars", offer, {0, 0}, {700, 110}, "\u2605\u2605\u2605\u2605\u2605", 96, kStarGold);
    auto* rate = button("RateButton", offer, {-190, -170}, {340, 130}, "Rate", kStayGreen);
    auto* later = button("LaterButton", offer, {190, -170}, {340, 130}, "Later", kDeclineGrey);
    // Both pages fill the same place, so the second has to start hidden.
    offer->SetActive(false);

    system._windows.push_back({parts.root, WindowId::RatingPopup});

    // The watcher is a sibling of the popup, not its child, so it stays active while the popup's
    // own root is switched off.
    auto* watcher = GameObject::Create("RatingPopup", &windowRoots)->AddComponent<RatingPopupAnt>();
    watcher->_rootStartWindow = start;
    watcher->_rootOffer5Start = offer;
    watcher->_likeGameButton = like;
    watcher->_5starsButton = rate;
    // The refusals of both pages share one list.
    watcher->_noButtons = {notReally, later};
}

}  // namespace content
