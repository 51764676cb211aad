#pragma once
// The progress report of a run: one CSV row per game minute (game time since the start, which stands
// still behind an advert, as --run-seconds counts it), written and flushed as it goes so that a run cut
// short still leaves its rows.
#include <fstream>
#include <string>

#include "engine/Component.h"

namespace autoplay {

class ProgressReport : public engine::Component {
public:
    static constexpr const char* kHeader =
        "game_seconds,money,lifetime_money,game_level,open_stages,factory_level,stage_levels,"
        "income_last_minute,dock_boxes,bonuses_taken,videos_taken,adverts_shown";

    // Opens (replaces) the file and writes the header; false when it cannot be written.
    bool Open(const std::string& path);
    int AdvertsShown() const { return _advertsShown; }

protected:
    void Start() override;
    void Update() override;
    // Rows come at whole game minutes: the frames before the next may pass.
    long long FramesToPass() const override;

private:
    double nextRowAt() const;
    void writeRow(long long minute);

    std::ofstream _out;
    long long _rowsWritten = 0;
    double _lifetimeAtLastRow = 0;
    int _advertsShown = 0;
};

}  // namespace autoplay
