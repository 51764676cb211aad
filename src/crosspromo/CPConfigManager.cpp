/*
 * Filters the ads of one format, lifts the cap when it blocks all of them, then draws at random
 * among the uncapped ads with the smallest priority number. The display cycles live in the ads, so
 * the const methods here still change them through the list's pointers. Both time checks go to
 * CPDateHandler, where an unreadable or future date counts as due.
 */
#include "crosspromo/CPConfigManager.h"

#include <algorithm>
#include <random>

#include "crosspromo/CPDateHandler.h"
#include "crosspromo/CPLog.h"

namespace {

std::mt19937& randomSource() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

}  // namespace

CPAd* CPConfigManager::SelectAdByPriority(const CPAdList& ads, CPAdFormat format) const {
    CPAdList ofFormat;
    std::copy_if(ads.begin(), ads.end(), std::back_inserter(ofFormat),
                 [format](const auto& ad) { return ad->Format == format; });
    // Must run before the search below: with every ad of the format capped, none would be
    // eligible.
    CheckFormatBlockingCapping(ofFormat);

    // -1 means that no uncapped ad was seen yet. Priorities 3, 1 and 1, with one of the 1s capped,
    // aim at 1 and leave a single candidate.
    int aimed = -1;
    for (const auto& ad : ofFormat) {
        if (!ad->IsCapped() && (aimed == -1 || ad->Priority < aimed)) aimed = ad->Priority;
    }
    CPLog::Log("Returning aimed Priority : " + std::to_string(aimed), CPLog::LogLevel::INFO);

    std::vector<CPAd*> eligible;
    for (const auto& ad : ofFormat) {
        if (!ad->IsCapped() && ad->Priority == aimed) eligible.push_back(ad.get());
    }
    if (eligible.empty()) {
        CPLog::LogWarning("Unable to select an Ad, There is no eligible ads for format " + CPAdFormatName(format));
        return nullptr;
    }
    std::uniform_int_distribution<std::size_t> pick(0, eligible.size() - 1);
    return eligible[pick(randomSource())];
}

void CPConfigManager::CheckCapping(const CPAdList& ads, int cappingDuration) const {
    for (const auto& ad : ads) {
        if (AdNeedReset(ad->FirstDisplayDate, cappingDuration)) ad->ResetDisplayCycle();
    }
}

void CPConfigManager::CheckFormatBlockingCapping(const CPAdList& ads) const {
    if (ads.empty()) return;
    if (!std::all_of(ads.begin(), ads.end(), [](const auto& ad) { return ad->IsCapped(); })) return;
    for (const auto& ad : ads) ad->ResetDisplayCycle();
}

bool CPConfigManager::JSONNeedsRefresh(const std::string& date, int cacheDuration) const {
    return CPDateHandler::HoursDifferenceWithNow(date, cacheDuration);
}

bool CPConfigManager::AdNeedReset(const std::string& date, int cappingDuration) const {
    return CPDateHandler::HoursDifferenceWithNow(date, cappingDuration);
}
