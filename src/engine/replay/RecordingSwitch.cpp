/*
 * Forwards to three callbacks kept in one process-wide set, so before Set has run, or with one of
 * the three empty, nothing starts or stops and IsRecording answers false.
 */
#include "engine/replay/RecordingSwitch.h"

#include "engine/Static.h"

namespace engine {
namespace {

RecordingSwitch::Handlers& handlers() {
    static Static<RecordingSwitch::Handlers> set(StaticScope::Process, "RecordingSwitch");
    return *set;
}

}  // namespace

void RecordingSwitch::Set(Handlers given) { handlers() = std::move(given); }
bool RecordingSwitch::Available() { return handlers().isRecording && handlers().start && handlers().stop; }
bool RecordingSwitch::IsRecording() { return Available() && handlers().isRecording(); }

void RecordingSwitch::Start() {
    if (Available() && !IsRecording()) handlers().start();
}

void RecordingSwitch::Stop() {
    if (IsRecording()) handlers().stop();
}

}  // namespace engine
