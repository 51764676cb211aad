#include "abtest/ABTest.h"

#include "engine/Log.h"

void ABTest::Init(const std::string& url, OnUpdateCompleted onUpdateCompleted) {
    _url = url;
    StartRoutine("toReportCompletion", toReportCompletion(std::move(onUpdateCompleted)));
}

engine::Routine ABTest::toReportCompletion(OnUpdateCompleted onUpdateCompleted) {
    co_await engine::NextFrame();
    engine::Log::Info("ABTest>> no remote configuration; using the cached parameters");
    if (onUpdateCompleted) onUpdateCompleted(false);
}
