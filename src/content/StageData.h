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

}  // namespace content
