#include "crosspromo/CPDisplayAsset.h"

#include "crosspromo/CPAdsManager.h"
#include "crosspromo/CPFileManager.h"
#include "crosspromo/CPLog.h"

void CPDisplayAsset::TrackImpression() const {
    if (!Instance) return;
    // A creative that is not on the device was never seen, so it is not reported as seen.
    if (!CPFileManager::CheckFile(Path)) {
        CPLog::LogWarning("No impression for " + Path + " : the creative file is missing");
        return;
    }
    Instance->TrackImpression(TrackingLinks.ImpressionLink);
}

void CPDisplayAsset::TrackClick() const {
    if (Instance) Instance->AdClick(TrackingLinks.ClickLink, StoreId);
}
