/*
 * Adds the bot and the progress report under the game object, each independently of the other and
 * only if the run's request holds a value for it.
 */
#include "content/AutoplayContent.h"

#include "autoplay/Autoplay.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/ProgressReport.h"
#include "engine/Log.h"

namespace content {

void BuildAutoplay(engine::GameObject& game) {
    const auto& request = autoplay::Requested();
    if (request.policy) {
        auto* bot = engine::GameObject::Create("AutoplayBot", &game)->AddComponent<autoplay::AutoplayBot>();
        bot->SetPolicy(*request.policy);
    }
    if (request.report) {
        auto* report = engine::GameObject::Create("ProgressReport", &game)->AddComponent<autoplay::ProgressReport>();
        // A report that fails to open is only logged; the game is built regardless.
        if (!report->Open(*request.report))
            engine::Log::Error("The progress report " + *request.report + " cannot be written");
    }
}

}  // namespace content
