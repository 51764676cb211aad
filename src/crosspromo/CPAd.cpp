/*
 * Maps format names to values and back, and keeps an ad's display counters and media callbacks.
 * SetPath starts the chain that ends in the callback given to SetAdMediaReady.
 */
#include "crosspromo/CPAd.h"

#include "crosspromo/CPDateHandler.h"
#include "crosspromo/CPLog.h"

CPAdFormat CPAdFormatFromString(std::string_view text) {
    if (text == "square") return CPAdFormat::square;
    if (text == "interstitial") return CPAdFormat::interstitial;
    if (text == "native") return CPAdFormat::native;
    return CPAdFormat::unknown;
}

std::string CPAdFormatName(CPAdFormat format) {
    switch (format) {
        case CPAdFormat::square: return "square";
        case CPAdFormat::interstitial: return "interstitial";
        case CPAdFormat::native: return "native";
        case CPAdFormat::unknown: break;
    }
    return "unknown";
}

void CPMedia::SetPath(std::string path) {
    // Path is set before the callback runs, so IsReady() is already true for whoever is told.
    Path = std::move(path);
    if (_mediaReady) _mediaReady();
}

void CPAd::AddDisplay() {
    // Only the first display of a cycle sets the date; ResetDisplayCycle zeroes the count so that
    // the next display sets it again.
    if (DisplayNumber == 0) FirstDisplayDate = CPDateHandler::CurrentDate();
    ++DisplayNumber;
}

void CPAd::ResetDisplayCycle() {
    DisplayNumber = 0;
    FirstDisplayDate = CPDateHandler::MinValueDate();
}

const CPAdPlacementLinks* CPAd::LinksForPlacement(const std::string& name) const {
    auto found = Placements.find(name);
    if (found != Placements.end()) return &found->second;
    CPLog::LogError("Placement : " + name + " is unknown, unable to return corresponding tracking links");
    return nullptr;
}

void CPAd::MediaReady() {
    if (_adMediaReady) _adMediaReady(*this);
}
