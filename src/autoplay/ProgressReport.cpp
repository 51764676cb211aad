/*
 * Samples the game's totals once per game minute and appends them as a CSV row. Open must succeed
 * before Update writes anything, and Start sets the money baseline and hooks the advert counter.
 * Each row then moves the baseline on, and a failed write closes the stream, which is also the
 * sign that reporting has ended.
 */
#include "autoplay/ProgressReport.h"

#include <cstdio>
#include <limits>
#include <numeric>

#include "ads/GameAdsManagerBase.h"
#include "autoplay/Autoplay.h"
#include "autoplay/FramesBefore.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace autoplay {
namespace {
constexpr double kSlack = 0.01;
}

bool ProgressReport::Open(const std::string& path) {
    _out.open(path, std::ios::out | std::ios::trunc);
    if (!_out) return false;
    _out << kHeader << '\n';
    _out.flush();
    return static_cast<bool>(_out);
}

void ProgressReport::Start() {
    // Without this baseline, money already earned before the run would count as the first minute's
    // income.
    _lifetimeAtLastRow = GDAnts::Data().GameInfo.AllMoney();
    if (auto* director = GameDirector::Instance(); director && director->AdsManager()) {
        director->AdsManager()->AddCallbackEveryShowReward(*this, [this] { ++_advertsShown; });
        director->AdsManager()->AddCallbackEveryShowInter(*this, [this] { ++_advertsShown; });
    }
}

void ProgressReport::Update() {
    if (!_out.is_open()) return;
    // Game time: the frames in which the game ran, as --run-seconds counts them (not the time behind an
    // advert). A hundredth of a second of slack absorbs the sum's rounding over a long run.
    const auto minutes = static_cast<long long>((engine::Time::TimeSinceStart() + kSlack) / 60.0);
    while (_rowsWritten < minutes) writeRow(++_rowsWritten);
}

// Must mirror the slack in Update: with no rows written this gives 59.99, the moment the first row
// falls due.
double ProgressReport::nextRowAt() const { return 60.0 * static_cast<double>(_rowsWritten + 1) - kSlack; }

long long ProgressReport::FramesToPass() const {
    // A closed report has no rows to wait for, so it sets no limit on the frames passed.
    return _out.is_open() ? FramesBefore(nextRowAt()) : std::numeric_limits<long long>::max();
}

void ProgressReport::writeRow(long long minute) {
    const auto& info = GDAnts::Data().GameInfo;
    const auto levels = info.GetStageLevels();
    const long long levelSum = std::accumulate(levels.begin(), levels.end(), 0LL);
    const double income = info.AllMoney() - _lifetimeAtLastRow;
    _lifetimeAtLastRow = info.AllMoney();
    const Tally& tally = Counted();
    char line[512];
    // The values must stay in the column order of kHeader.
    std::snprintf(line, sizeof line, "%lld,%.10g,%.10g,%d,%d,%d,%lld,%.10g,%zu,%d,%d,%d", minute * 60,
                  info.CurrentMoney(), info.AllMoney(), info.CurrentGameLevel() + 1, info.GetLastOpenedStage() + 1,
                  info.CurrentFactoryLevel(), levelSum, income, info.BoxInfoForFactory.size(), tally.bonusesTaken,
                  tally.videosTaken, _advertsShown);
    _out << line << '\n';
    _out.flush();
    if (!_out) {
        engine::Log::Error("The progress report could not be written; it stops here");
        _out.close();
    }
}

}  // namespace autoplay
