/*
 * Decides when to ask for a rating and handles the answers. Awake wires the buttons once, then
 * Start runs a routine that tests the conditions at a fixed interval until the record says rated.
 * The derived class supplies the limits, the record and the window requests.
 */
#include "bonuses/RatingPopupBase.h"

#include "core/QuillonTime.h"
#include "engine/Log.h"
#include "platform/UrlOpener.h"

namespace {

double secondsSince(std::int64_t stamp) {
    return QuillonUtils::Time::GetDeltaTimeBetweenCurrentAndTotalSeconds(stamp).TotalSeconds();
}

}  // namespace

void RatingPopupBase::Awake() { initialize(); }

void RatingPopupBase::Start() { StartRoutine("toWatch", toWatch()); }

void RatingPopupBase::initialize() {
    // A second pass would attach the listeners again, and one tap would act twice.
    if (_initialized) return;
    _initialized = true;
    for (const auto& no : _noButtons) {
        if (auto* button = no.get()) Listen(button->OnClick(), [this] { requestToHideRatingPopupWindow(); });
    }
    if (auto* like = _likeGameButton.get()) Listen(like->OnClick(), [this] { onLike(); });
    if (auto* rate = _5starsButton.get()) Listen(rate->OnClick(), [this] { onRate(); });
}

void RatingPopupBase::showFirstPage() {
    // A like in an earlier showing leaves the second page active, so both pages are set.
    if (auto* page = _rootStartWindow.get()) page->SetActive(true);
    if (auto* page = _rootOffer5Start.get()) page->SetActive(false);
}

void RatingPopupBase::onLike() {
    if (auto* page = _rootStartWindow.get()) page->SetActive(false);
    if (auto* page = _rootOffer5Start.get()) page->SetActive(true);
}

void RatingPopupBase::onRate() {
    platform::UrlOpener::Open(UrlStoreForAndroid());
    requestToHideRatingPopupWindow();
    // Ends the watch: toWatch reads this flag before its next check.
    StoredData().Rated = true;
}

bool RatingPopupBase::dueNow(std::int64_t startOfRun) {
    const StoredDataRatingPopupInfo& stored = StoredData();
    const int shown = stored.NumberOfDiplay;
    // The count is also the index of the next threshold: after 1 showing, thresholds[1] applies.
    // This test keeps it inside the array.
    if (shown < 0 || shown >= kMostShowings) return false;
    // A stamp of 0 (never shown) is the whole clock away, which passes any frequency.
    const double hours = secondsSince(stored.LastTimeOfWindowOpening_seconds) / 3600.0;
    if (hours < RatingPopupFrequencyInHours()) return false;
    if (secondsSince(startOfRun) < RatingPopupDelayInSeconds()) return false;
    const std::int32_t thresholds[kMostShowings] = {LvlReachForDisplay1(), LvlReachForDisplay2(),
                                                    LvlReachForDisplay3()};
    return CurrentLevel() >= thresholds[shown];
}

engine::Routine RatingPopupBase::toWatch() {
    // Taken once before the loop, so the delay runs from Start, not from the last check.
    const std::int64_t startOfRun = QuillonUtils::Time::GetCurrentTimeInSeconds();
    while (!StoredData().Rated) {
        if (dueNow(startOfRun)) {
            showFirstPage();
            requestToShowRatingPopupWindow();
            StoredDataRatingPopupInfo& stored = StoredData();
            // Stamped at the request, so a declined popup also waits out the full frequency.
            stored.LastTimeOfWindowOpening_seconds = QuillonUtils::Time::GetCurrentTimeInSeconds();
            ++stored.NumberOfDiplay;
            engine::Log::Info("RatingPopup>> shown, showing " + std::to_string(stored.NumberOfDiplay));
        }
        co_await engine::WaitForSeconds(kWatchIntervalSeconds);
    }
}
