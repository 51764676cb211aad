#pragma once
// The stages' data entries in data order: what each stage carries and how its ants look. Pictures are
// sprites by name ("ant_3", "subject_3_1", "subject_3_preview"), drawn by the sprite content.
#include <string>
#include <vector>

namespace content {

struct StageDataEntry {
    std::string NameSubject;
    std::string AntPicture;
    std::vector<std::string> SubjectVariants;
    std::string SubjectPreview;
};

std::vector<StageDataEntry> StageDataEntries();

// The golden ant of the bonus, on the ground and in its reward window: the gold stage's worker.
inline constexpr const char* kGoldenAntPicture = "ant_25";

}  // namespace content
