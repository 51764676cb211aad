// The save loader: whatever the bytes, loading neither crashes nor takes in a value out of its range,
// and a loaded game written and loaded again is clean and writes the same bytes (load-save-load), the
// members of a newer version included. The loader's token reader takes exactly the texts the document
// parser takes, and reads each to the same document.
#include <cmath>

#include "FuzzSupport.h"
#include "balance/Balance.h"
#include "core/GDAnts.h"
#include "core/ProgressLimits.h"
#include "core/SaveJson.h"
#include "engine/JsonInput.h"

namespace {

// The formulas that met the loaded values and fell over on them once.
void playWith(GDContainer data) {
    GDAnts::SetData(std::move(data));
    AntsGameInfo& info = GDAnts::Data().GameInfo;
    const Balance balance;
    fuzz::Require(std::isfinite(balance.GetPriceUpgradeOfFactory(info.CurrentFactoryLevel() + 1)));
    fuzz::Require(balance.GetLevelNeedMoney(info.CurrentGameLevel() + 1) >= 0);
    for (int stage = 0; stage <= info.GetLastOpenedStage(); ++stage) {
        fuzz::Require(std::isfinite(balance.GetPriceUpgradeStage(stage)));
        fuzz::Require(balance.GetValueOfSubject(stage) > 0);
        fuzz::Require(balance.GetNumberOfAnts(stage) >= 1);
    }
    fuzz::Require(info.GetDeltaTimeFromLastLeave() >= 0);
    info.AddMoney(info.CurrentMoney());
    info.SetNextLevel(info.GetLastOpenedStage());
    fuzz::Require(std::isfinite(info.CurrentMoney()));
}

// Both readers over the same text: JSON to both or to neither, and the same document.
void readLikeTheParser(std::string_view text) {
    if (!engine::JsonNestingWithin(text)) return;
    const auto document = SaveJson::Json::parse(text.begin(), text.end(), nullptr, false);
    SaveJson::TextReader in(text);
    try {
        const auto read = in.Rest(in.Next());
        in.Finish();
        fuzz::Require(!document.is_discarded() && read.dump() == document.dump());
    } catch (const SaveJson::NotJson&) {
        fuzz::Require(document.is_discarded());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    fuzz::DataFolder();
    readLikeTheParser(fuzz::Text(bytes, size));
    auto first = GDAnts::Parse(std::string(fuzz::Text(bytes, size)), false);
    if (!first.data) return 0;
    const auto& levels = first.data->GameInfo.GetStageLevels();
    fuzz::Require(!levels.empty() && static_cast<int>(levels.size()) <= ProgressLimits::NumberOfStages);
    fuzz::Require(std::isfinite(first.data->GameInfo.CurrentMoney()) && first.data->GameInfo.CurrentMoney() >= 0);

    const std::string once = GDAnts::Text(first);
    auto second = GDAnts::Parse(once, false);
    fuzz::Require(second.data != nullptr);
    fuzz::Require(second.repairs.empty() && !second.recordLost);
    fuzz::Require(GDAnts::Text(second) == once);

    playWith(std::move(*first.data));
    return 0;
}
