#include "core/SaveJson.h"

namespace SaveJson {
namespace {

ReadNotes*& active() {
    static ReadNotes* notes = nullptr;
    return notes;
}

}  // namespace

ReadNotes::ReadNotes() : _previous(active()) { active() = this; }
ReadNotes::~ReadNotes() { active() = _previous; }

void ReadNotes::Enter(std::string_view name) {
    if (auto* notes = active()) notes->_path.push_back({name, 0});
}

void ReadNotes::EnterElement(std::size_t index) {
    if (auto* notes = active()) notes->_path.push_back({{}, index});
}

void ReadNotes::Leave() {
    if (auto* notes = active(); notes && !notes->_path.empty()) notes->_path.pop_back();
}

void ReadNotes::Repaired(std::string_view problem, bool wholeRecord) {
    auto* notes = active();
    if (!notes) return;
    std::string member;
    for (const auto& step : notes->_path) {
        if (step.name.empty()) {
            member += "[" + std::to_string(step.index) + "]";
        } else {
            if (!member.empty()) member += '.';
            member += step.name;
        }
    }
    notes->_notes.push_back({member, std::string(problem), wholeRecord});
}

}  // namespace SaveJson
