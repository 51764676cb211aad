#pragma once
// The tap that writes a session down as it is played: each frame's step, the input it took in (with the
// window's size whenever it changed), pauses, every HTTP answer and every dispatcher ticket in the frame
// the game received it. Installed before the session's first frame, so that frames, requests and
// tickets are counted from the session's start.
#include "engine/replay/ReplayFile.h"

namespace engine {

class SessionRecorder : public SessionTap {
public:
    // start: the file so far (version, set-up and the files the session starts from).
    explicit SessionRecorder(ReplayFile start);

    const ReplayFile& File() const { return _file; }
    ReplayFile& File() { return _file; }

    void FrameStep(long long frame, double unscaledDelta) override;
    void FrameInput(long long frame, std::vector<InputEvent>& events) override;
    bool TakePause(long long frame, bool paused) override;
    void HttpTaken(long long frame, const HttpAnswer& answer) override;
    void AnswerTaken(long long frame, std::uint64_t ticket) override;

private:
    ReplayFile _file;
    int _width, _height;  // the window's size as the recording last saw it
};

}  // namespace engine
