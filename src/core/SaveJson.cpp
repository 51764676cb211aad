/*
 * Collects notes on the repairs made while a save is read. The static functions act on the one
 * active ReadNotes, reached through a static pointer, and change nothing when there is none. Enter
 * and Leave keep a path of steps, which Repaired turns into a member name and a sort order.
 */
#include "core/SaveJson.h"

#include <algorithm>

namespace SaveJson {
namespace {

ReadNotes*& active() {
    static ReadNotes* notes = nullptr;
    return notes;
}

}  // namespace

// The earlier collector becomes active again on destruction, so nested instances must end in the
// reverse order of their making.
ReadNotes::ReadNotes() : _previous(active()) { active() = this; }
ReadNotes::~ReadNotes() { active() = _previous; }

void ReadNotes::Enter(std::string_view name, std::size_t order) {
    if (auto* notes = active()) notes->_path.push_back({name, order});
}

void ReadNotes::EnterElement(std::size_t index) {
    if (auto* notes = active()) notes->_path.push_back({{}, index});
}

void ReadNotes::Leave() {
    if (auto* notes = active(); notes && !notes->_path.empty()) notes->_path.pop_back();
}

std::vector<std::size_t> ReadNotes::Where() {
    std::vector<std::size_t> where;
    if (auto* notes = active()) {
        for (const auto& step : notes->_path) where.push_back(step.order);
    }
    return where;
}

void ReadNotes::Repaired(std::string_view problem, bool wholeRecord) {
    auto* notes = active();
    if (!notes) return;
    std::string member;
    for (const auto& step : notes->_path) {
        if (step.name.empty()) {
            member += "[" + std::to_string(step.order) + "]";
        } else {
            if (!member.empty()) member += '.';
            member += step.name;
        }
    }
    Note note{member, std::string(problem), wholeRecord, Where()};
    // After every note that comes before it or at the same place; nearly always at the end.
    const auto place = std::upper_bound(notes->_notes.begin(), notes->_notes.end(), note.order,
                                        [](const auto& order, const Note& other) { return order < other.order; });
    notes->_notes.insert(place, std::move(note));
}

// Forget works on the current path, so the member is entered just for that call.
void ReadAgain(const char* name, std::size_t order) {
    ReadNotes::Enter(name, order);
    ReadNotes::Forget();
    ReadNotes::Leave();
}

void ReadNotes::Forget() {
    auto* notes = active();
    if (!notes) return;
    const auto where = Where();
    // Drops the notes at the current path and below it: with the path at {0, 2}, notes at {0, 2}
    // and {0, 2, 1} go, while {0, 3} stays.
    std::erase_if(notes->_notes, [&](const Note& note) {
        return note.order.size() >= where.size() && std::equal(where.begin(), where.end(), note.order.begin());
    });
}

}  // namespace SaveJson
