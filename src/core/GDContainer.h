#pragma once
// Everything the game remembers between launches, saved as the file "GDAnts" (plain JSON).
#include <cstdint>
#include <string>
#include <vector>

#include "core/ABTestStoredData.h"
#include "core/AntsGameInfo.h"
#include "core/GameDataContainer.h"
#include "core/StoredDataRatingPopupInfo.h"

class GDContainer : public GameDataContainer {
public:
    std::string FileName() const override { return "GDAnts"; }
    bool UseEncryption() const override { return false; }

    AntsGameInfo GameInfo;
    std::int32_t CurrentThemeIndex = 1;
    std::vector<std::int32_t> OrderSubjects;  // reserved; nothing uses it
    ::ABTestStoredData ABTestStoredData;
    std::int64_t InstallTrackingEvents_firstGameTime_totalSeconds = 0;
    std::int32_t InstallTrackingEvents_counterRewardedAds = 0;
    ::StoredDataRatingPopupInfo StoredDataRatingPopupInfo;
    float SizeAnt = 1.0f;
    float SizeSubject = 1.1f;
    std::int32_t TutorialCounterSlides = 0;
    std::int32_t TutorialCounterTapOnStageIterations = 0;
    std::int32_t TutorialCounterTapOnStage = 0;
    std::int32_t TutorialCounterTapOnAuto = 0;
    std::int64_t TimeStartGameInTotalSeconds = 0;  // game clock seconds of the latest start of the game scene
    // Game clock seconds of the latest advert; not saved, so the frequency rule starts afresh every launch.
    std::int64_t _timeLastShowAds = 0;
    bool Vibration = true;

    // The gate every interstitial must pass: enough time since the latest advert and since the game
    // scene started, and a high enough game level, as the A/B parameters set them. The A/B parameters sit
    // on the floor above the save, so this one is defined there (abtest/InterstitialGate.cpp).
    bool IsEnableToShowInterstitial() const;
    // The same rule with its three thresholds given.
    bool IsEnableToShowInterstitial(std::int32_t frequencyInSeconds, std::int32_t delayInSeconds,
                                    std::int32_t unlockAtLevel) const;

    // After loading: every value back in its real range, one line per repair.
    void RepairAfterLoad(std::vector<std::string>& repairs);

    // Saved members, in file order (all but _timeLastShowAds).
    static void Fields(auto& self, auto&& field) {
        field("GameInfo", self.GameInfo);
        field("CurrentThemeIndex", self.CurrentThemeIndex);
        field("OrderSubjects", self.OrderSubjects);
        field("ABTestStoredData", self.ABTestStoredData);
        field("InstallTrackingEvents_firstGameTime_totalSeconds",
              self.InstallTrackingEvents_firstGameTime_totalSeconds);
        field("InstallTrackingEvents_counterRewardedAds", self.InstallTrackingEvents_counterRewardedAds);
        field("StoredDataRatingPopupInfo", self.StoredDataRatingPopupInfo);
        field("SizeAnt", self.SizeAnt);
        field("SizeSubject", self.SizeSubject);
        field("TutorialCounterSlides", self.TutorialCounterSlides);
        field("TutorialCounterTapOnStageIterations", self.TutorialCounterTapOnStageIterations);
        field("TutorialCounterTapOnStage", self.TutorialCounterTapOnStage);
        field("TutorialCounterTapOnAuto", self.TutorialCounterTapOnAuto);
        field("TimeStartGameInTotalSeconds", self.TimeStartGameInTotalSeconds);
        field("Vibration", self.Vibration);
    }
};
