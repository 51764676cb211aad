/*
 * Turns a fixed table into the stages' data entries and derives the subject sprite names from each
 * row's position. A row's index is therefore part of its sprite names, and the ant names written
 * in the table follow the same count. Inserting or moving a row shifts the subject names of the
 * rows after it, and kGoldenAntPicture must keep matching the gold row, now 25.
 */
#include "content/StageData.h"

#include <iterator>

namespace content {
namespace {

struct Entry {
    const char* nameSubject;
    const char* antPicture;
    int variants;
};

}  // namespace

std::vector<StageDataEntry> StageDataEntries() {
    static constexpr Entry kEntries[] = {
        {"Leaves", "ant_0", 2},    {"Sugar", "ant_1", 3},     {"Seeds", "ant_2", 4},     {"Berries", "ant_3", 2},
        {"Mushrooms", "ant_4", 3}, {"Honeydew", "ant_5", 4},  {"Crumbs", "ant_6", 2},    {"Pebbles", "ant_7", 3},
        {"Twigs", "ant_8", 4},     {"Resin", "ant_9", 2},     {"Petals", "ant_10", 3},   {"Acorns", "ant_11", 4},
        {"Nectar", "ant_12", 2},   {"Grain", "ant_13", 3},    {"Moss", "ant_14", 4},     {"Amber", "ant_15", 2},
        {"Clay", "ant_16", 3},     {"Salt", "ant_17", 4},     {"Coffee", "ant_18", 2},   {"Cocoa", "ant_19", 3},
        {"Nuts", "ant_20", 4},     {"Sand", "ant_21", 2},     {"Crystals", "ant_22", 3}, {"Copper", "ant_23", 4},
        {"Silver", "ant_24", 2},   {"Gold", "ant_25", 3},     {"Pearls", "ant_26", 4},   {"Rubies", "ant_27", 2},
        {"Emeralds", "ant_28", 3}, {"Diamonds", "ant_29", 4},
    };
    // Built afresh on each call, so a caller that needs the entries repeatedly does better to keep
    // the vector.
    std::vector<StageDataEntry> entries;
    for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i) {
        StageDataEntry entry{kEntries[i].nameSubject, kEntries[i].antPicture, {}, {}};
        // Row 3 with two variants gives "subject_3_0" and "subject_3_1", and below them
        // "subject_3_preview".
        for (int v = 0; v < kEntries[i].variants; ++v) {
            entry.SubjectVariants.push_back("subject_" + std::to_string(i) + "_" + std::to_string(v));
        }
        entry.SubjectPreview = "subject_" + std::to_string(i) + "_preview";
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace content
