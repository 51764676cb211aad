/*
 * Brings loaded values back into range and decides whether an interstitial may be shown.
 * RepairAfterLoad lets GameInfo mend itself first, then clamps this record's own sizes and
 * counters, adding a line to the caller's list for each change. The interstitial rule changes
 * nothing and compares elapsed seconds and the game level with the thresholds given.
 */
#include "core/GDContainer.h"

#include <algorithm>
#include <cstdio>

#include "core/ProgressLimits.h"
#include "core/QuillonTime.h"

namespace {

double secondsSince(std::int64_t time) {
    return QuillonUtils::Time::GetDeltaTimeBetweenCurrentAndTotalSeconds(time).TotalSeconds();
}

void repairSize(float& size, const char* name, std::vector<std::string>& repairs) {
    const float repaired = std::clamp(size, ProgressLimits::MinSize, ProgressLimits::MaxSize);
    if (repaired == size) return;
    char line[128];
    // A line too long for the buffer is cut short, not written past its end.
    std::snprintf(line, sizeof line, "%s was %g, now %g", name, static_cast<double>(size),
                  static_cast<double>(repaired));
    repairs.emplace_back(line);
    size = repaired;
}

// A counter of -3 becomes 0 and leaves a line; one in range leaves none, which matters because the
// loader keeps a copy of the file aside when there are repairs.
void repairCounter(std::int32_t& counter, const char* name, std::vector<std::string>& repairs) {
    const auto repaired = std::clamp(counter, 0, ProgressLimits::MaxCounter);
    if (repaired == counter) return;
    repairs.push_back(std::string(name) + " was " + std::to_string(counter) + ", now " + std::to_string(repaired));
    counter = repaired;
}

}  // namespace

void GDContainer::RepairAfterLoad(std::vector<std::string>& repairs) {
    // Gathered apart from repairs, so that the prefix goes on these lines and not on those the
    // caller already put there.
    std::vector<std::string> progress;
    GameInfo.RepairAfterLoad(progress);
    for (auto& line : progress) repairs.push_back("GameInfo." + line);
    repairSize(SizeAnt, "SizeAnt", repairs);
    repairSize(SizeSubject, "SizeSubject", repairs);
    repairCounter(InstallTrackingEvents_counterRewardedAds, "InstallTrackingEvents_counterRewardedAds", repairs);
    repairCounter(StoredDataRatingPopupInfo.NumberOfDiplay, "StoredDataRatingPopupInfo.NumberOfDiplay", repairs);
    repairCounter(TutorialCounterSlides, "TutorialCounterSlides", repairs);
    repairCounter(TutorialCounterTapOnStageIterations, "TutorialCounterTapOnStageIterations", repairs);
    repairCounter(TutorialCounterTapOnStage, "TutorialCounterTapOnStage", repairs);
    repairCounter(TutorialCounterTapOnAuto, "TutorialCounterTapOnAuto", repairs);
}

bool GDContainer::IsEnableToShowInterstitial(std::int32_t frequencyInSeconds, std::int32_t delayInSeconds,
                                             std::int32_t unlockAtLevel) const {
    // The thresholds are inclusive: with a frequency of 30, exactly 30 seconds is enough.
    return secondsSince(_timeLastShowAds) >= frequencyInSeconds &&
           secondsSince(TimeStartGameInTotalSeconds) >= delayInSeconds && GameInfo.CurrentGameLevel() >= unlockAtLevel;
}
