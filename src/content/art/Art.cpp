#include "content/art/Art.h"

#include <functional>
#include <future>

#include "content/art/Painters.h"
#include "content/art/Raster.h"

namespace content {
namespace {

bool paintPixels = true;

// Each part paints its own pictures from constant data and shares nothing, so the parts run side by
// side and are joined, in a fixed order, before any scene can ask for a picture.
art::SpriteList paintAll() {
    const auto stages = StageDataEntries();
    const auto half = stages.begin() + static_cast<std::ptrdiff_t>(stages.size() / 2);
    const std::vector<StageDataEntry> upper(stages.begin(), half), lower(half, stages.end());
    const std::function<void(art::SpriteList&)> parts[] = {
        [&](art::SpriteList& out) { art::PaintAnts(stages, out); },
        [&](art::SpriteList& out) { art::PaintSubjects(upper, out); },
        [&](art::SpriteList& out) { art::PaintSubjects(lower, out); },
        [](art::SpriteList& out) {
            art::PaintBoxes(out);
            art::PaintFactory(out);
            art::PaintTrucks(out);
            art::PaintUi(out);
        },
    };
    // Measuring alone is quick: threads (and their memory pools) would cost more than they save.
    const auto launch = paintPixels ? std::launch::async : std::launch::deferred;
    std::vector<std::future<art::SpriteList>> running;
    for (const auto& part : parts) {
        running.push_back(std::async(launch, [&part] {
            art::SpriteList out;
            part(out);
            return out;
        }));
    }
    art::SpriteList sprites;
    for (auto& part : running) {
        for (auto& sprite : part.get()) sprites.push_back(std::move(sprite));
    }
    return sprites;
}

std::shared_future<art::SpriteList>& painting() {
    static std::shared_future<art::SpriteList> pictures;
    return pictures;
}

}  // namespace

void SkipPixels() {
    paintPixels = false;
    art::Raster::SetPainting(false);
}

void StartPaintingArt() {
    if (painting().valid()) return;
    painting() = std::async(paintPixels ? std::launch::async : std::launch::deferred, paintAll).share();
}

void RegisterArt() {
    StartPaintingArt();
    for (const auto& sprite : painting().get()) engine::SpriteLibrary::Add(sprite);
}

}  // namespace content
