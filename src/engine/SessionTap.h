#pragma once
// Everything a session's outcome depends on passes a few places of the engine: the time step of each
// frame, the input a frame takes in, the pause state, the HTTP answers and the answers of work done on
// other threads (MainThreadDispatcher tickets). A tap installed there either records what passes (a
// replay being written) or supplies it (a replay being played). Without one the engine runs as always.
//
// Frame numbers are Time::FrameCount() of the frame concerned (the one about to run, for the calls made
// at a frame's start). Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Http.h"
#include "engine/input/Input.h"

namespace engine {

// An HTTP answer as the game received it: the request's number (the n-th request of the session), its
// response and, for a request whose body went into a file, the bytes of that file.
struct HttpAnswer {
    std::uint64_t request = 0;
    std::string url;
    HttpResponse response;
    std::string fileBody;
};

class SessionTap {
public:
    virtual ~SessionTap() = default;

    // The installed tap, not owned; null when none is.
    static SessionTap* Installed();
    static void Install(SessionTap* tap);

    // World::Frame, before anything of the frame runs: the step it was given.
    virtual void FrameStep(long long /*frame*/, double /*unscaledDelta*/) {}
    // Input::BeginFrame: the events the frame takes in, which a tap may also replace.
    virtual void FrameInput(long long /*frame*/, std::vector<InputEvent>& /*events*/) {}
    // Application::SetPaused with a changed state: false keeps the change from happening.
    virtual bool TakePause(long long /*frame*/, bool /*paused*/) { return true; }

    // True while the tap answers HTTP requests in place of the network.
    virtual bool SuppliesNetwork() const { return false; }
    // The request numbered `request` has been started (to the network or not).
    virtual void HttpStarted(std::uint64_t /*request*/, const std::string& /*url*/) {}
    // A request's answer was handed to the game at the start of `frame`.
    virtual void HttpTaken(long long /*frame*/, const HttpAnswer& /*answer*/) {}
    // With SuppliesNetwork(): the answers to hand over at the start of `frame`.
    virtual std::vector<HttpAnswer> HttpAnswersAt(long long /*frame*/) { return {}; }

    // True while the tap decides in which frame each dispatcher ticket is answered.
    virtual bool SuppliesAnswers() const { return false; }
    // A ticket's work was handed to the game in `frame`.
    virtual void AnswerTaken(long long /*frame*/, std::uint64_t /*ticket*/) {}
    // With SuppliesAnswers(): whether `ticket` is answered in `frame`.
    virtual bool AnswerDueAt(long long /*frame*/, std::uint64_t /*ticket*/) { return false; }
};

}  // namespace engine
