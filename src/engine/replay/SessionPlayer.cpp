/*
 * Feeds a recorded session back one frame at a time. Pauses, inputs and HTTP answers are each read
 * through an index that only moves forward, so frames must be asked for in rising order, while
 * tickets are looked up in a map and erased once taken. A mismatch does not stop the playback:
 * part() keeps the earliest such frame for Parted().
 */
#include "engine/replay/SessionPlayer.h"

#include <algorithm>

#include "engine/Application.h"

namespace engine {

// Only a reference to file is kept, so it must outlive the player.
SessionPlayer::SessionPlayer(const ReplayFile& file, int width, int height) : _file(file) {
    _size.kind = InputEvent::Kind::Resize;
    _size.screen = {static_cast<float>(width), static_cast<float>(height)};
    for (const auto& [frame, ticket] : _file.answers) _answers[ticket] = frame;
}

void SessionPlayer::part(long long frame) {
    if (!_parted || frame < *_parted) _parted = frame;
}

void SessionPlayer::BeforeFrame(long long frame) {
    // TakePause returns true only while this loop runs, which tells the recorded pause changes
    // from all others.
    _pausing = true;
    for (; _nextPause < _file.pauses.size() && _file.pauses[_nextPause].frame <= frame; ++_nextPause)
        Application::SetPaused(_file.pauses[_nextPause].paused);
    _pausing = false;
}

bool SessionPlayer::TakePause(long long /*frame*/, bool /*paused*/) { return _pausing; }

void SessionPlayer::FrameInput(long long frame, std::vector<InputEvent>& events) {
    events.clear();
    for (; _nextInput < _file.inputs.size() && _file.inputs[_nextInput].frame <= frame; ++_nextInput) {
        const InputEvent& e = _file.inputs[_nextInput].event;
        if (e.kind == InputEvent::Kind::Resize) {
            _size = e;
        } else {
            events.push_back(e);
        }
    }
    // First, every frame: a window being replayed in sets its own size before each frame.
    events.insert(events.begin(), _size);
}

void SessionPlayer::HttpStarted(std::uint64_t request, const std::string& url) { _requested[request] = url; }

std::vector<HttpAnswer> SessionPlayer::HttpAnswersAt(long long frame) {
    std::vector<HttpAnswer> due;
    for (; _nextHttp < _file.http.size() && _file.http[_nextHttp].frame <= frame; ++_nextHttp) {
        const HttpAnswer& answer = _file.http[_nextHttp].answer;
        auto asked = _requested.find(answer.request);
        // An answer to a request the replay has not made, or made to another address, is skipped
        // for good and not delivered.
        if (asked == _requested.end() || asked->second != answer.url) {
            part(frame);
            continue;
        }
        due.push_back(answer);
    }
    return due;
}

void SessionPlayer::AnswerTaken(long long frame, std::uint64_t ticket) {
    auto it = _answers.find(ticket);
    if (it == _answers.end() || it->second != frame) part(frame);
    if (it != _answers.end()) _answers.erase(it);
}

bool SessionPlayer::AnswerDueAt(long long frame, std::uint64_t ticket) {
    auto it = _answers.find(ticket);
    return it != _answers.end() && it->second == frame;
}

// Gives a final verdict only after the last frame: before that, answers that are not due yet count
// as missing too.
std::optional<long long> SessionPlayer::Parted() const {
    std::optional<long long> first = _parted;
    // A recorded answer the replay never took: its request or its work never came.
    for (const auto& [ticket, frame] : _answers) {
        if (!first || frame < *first) first = frame;
    }
    if (_nextHttp < _file.http.size()) {
        const long long frame = _file.http[_nextHttp].frame;
        if (!first || frame < *first) first = frame;
    }
    return first;
}

}  // namespace engine
