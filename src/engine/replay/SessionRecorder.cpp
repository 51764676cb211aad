/*
 * Appends what each frame took in to the lists of one ReplayFile, in the order of the calls.
 * ReplayFile::Read refuses events whose frames go backwards or lie beyond the last step.
 */
#include "engine/replay/SessionRecorder.h"

namespace engine {

SessionRecorder::SessionRecorder(ReplayFile start)
    : _file(std::move(start)), _width(Input::ScreenWidth()), _height(Input::ScreenHeight()) {}

// A step's frame is its place in the list, so a frame without this call would shift the steps
// after it.
void SessionRecorder::FrameStep(long long /*frame*/, double unscaledDelta) { _file.steps.push_back(unscaledDelta); }

void SessionRecorder::FrameInput(long long frame, std::vector<InputEvent>& events) {
    // Several size changes between two calls become one Resize entry.
    if (Input::ScreenWidth() != _width || Input::ScreenHeight() != _height) {
        _width = Input::ScreenWidth();
        _height = Input::ScreenHeight();
        InputEvent resize;
        resize.kind = InputEvent::Kind::Resize;
        resize.screen = {static_cast<float>(_width), static_cast<float>(_height)};
        _file.inputs.push_back({frame, resize});
    }
    for (const InputEvent& e : events) _file.inputs.push_back({frame, e});
}

bool SessionRecorder::TakePause(long long frame, bool paused) {
    _file.pauses.push_back({frame, paused});
    return true;
}

void SessionRecorder::HttpTaken(long long frame, const HttpAnswer& answer) { _file.http.push_back({frame, answer}); }

void SessionRecorder::AnswerTaken(long long frame, std::uint64_t ticket) { _file.answers.push_back({frame, ticket}); }

}  // namespace engine
