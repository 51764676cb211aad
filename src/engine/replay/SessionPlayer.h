#pragma once
// The tap that plays a recorded session back: the run loop takes each frame's step from it and calls
// BeforeFrame first (the recorded pauses); the frame's input is the recorded input (whatever a window
// delivers is dropped), HTTP requests never leave the process and get the recorded answers in their
// recorded frames, and each dispatcher ticket is answered in its recorded frame. Where the game asks
// for something else than the recording holds, the replay has parted from it; Parted() says where.
#include <map>
#include <optional>

#include "engine/replay/ReplayFile.h"

namespace engine {

class SessionPlayer : public SessionTap {
public:
    // width, height: the window's size when the session started.
    SessionPlayer(const ReplayFile& file, int width, int height);

    long long Frames() const { return static_cast<long long>(_file.steps.size()); }
    double StepOf(long long frame) const { return _file.steps[static_cast<std::size_t>(frame - 1)]; }
    // Before frame `frame` runs: the pause changes recorded for it.
    void BeforeFrame(long long frame);
    // The first frame in which the replay asked for what the recording does not hold.
    std::optional<long long> Parted() const;

    void FrameInput(long long frame, std::vector<InputEvent>& events) override;
    bool TakePause(long long frame, bool paused) override;
    bool SuppliesNetwork() const override { return true; }
    void HttpStarted(std::uint64_t request, const std::string& url) override;
    std::vector<HttpAnswer> HttpAnswersAt(long long frame) override;
    bool SuppliesAnswers() const override { return true; }
    void AnswerTaken(long long frame, std::uint64_t ticket) override;
    bool AnswerDueAt(long long frame, std::uint64_t ticket) override;

private:
    void part(long long frame);

    const ReplayFile& _file;
    std::size_t _nextInput = 0, _nextPause = 0, _nextHttp = 0;
    InputEvent _size;                                 // the window's size as the recording had it
    std::map<std::uint64_t, std::string> _requested;  // request number -> its address, as the replay asked
    std::map<std::uint64_t, long long> _answers;      // ticket -> its recorded frame, until it is answered
    std::optional<long long> _parted;
    bool _pausing = false;
};

}  // namespace engine
