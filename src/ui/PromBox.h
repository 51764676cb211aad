#pragma once
// A small animated-GIF slot that promotes the makers' other games: promo units (GIF, link, show
// probability, show limit) come from a server text, their GIFs are kept in the data folder's "PromoBox"
// folder, and the slot shows one unit at a time until it has been clicked or shown too often. The three
// hooks switch it: with their base values (off, no server text, no storage) the slot is only hidden at
// start, which is all this game uses. Server texts are outside input: a unit whose id could leave the
// GIF folder is skipped, and only web links are opened or fetched.
#include <filesystem>
#include <optional>
#include <string>

#include "core/DictionarySerializable.h"
#include "core/SaveRecord.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class VideoPlayer;
}  // namespace engine

// One promo unit as the server gives it.
struct PBDataLoaded {
    std::string id;
    std::string url_gif;
    std::string url_link;
    float prob_0_1 = 0;
    int show_limit = 0;

    static void Fields(auto& self, auto&& field) {
        field("id", self.id);
        field("url_gif", self.url_gif);
        field("url_link", self.url_link);
        field("prob_0_1", self.prob_0_1);
        field("show_limit", self.show_limit);
    }
};

// One promo unit as the box keeps it.
struct PBUnit {
    PBDataLoaded data;
    bool clicked = false;
    bool loaded = false;  // its GIF is on disk
    int countShows = 0;

    static void Fields(auto& self, auto&& field) {
        field("data", self.data);
        field("clicked", self.clicked);
        field("loaded", self.loaded);
        field("countShows", self.countShows);
    }
};

using MyAdsData = DictionarySerializable<std::string, PBUnit>;

class PromBox : public engine::Component {
public:
    static constexpr const char* NAME_FOLDER = "PromoBox";
    // GIFs are small; a larger answer is refused.
    static constexpr std::size_t kMaxGifBytes = 4u << 20;

    // Scene settings.
    engine::Ref<engine::GameObject> rootFrame;
    engine::Ref<engine::VideoPlayer> contentGif;  // plays the unit's GIF on the image of its object
    engine::Ref<engine::Button> button;

    bool isAllowShowing = false;
    MyAdsData data;
    bool isInitialized = false;

    void UpdateAds();
    void TrySetNextPromoBox();
    void SetAllowShow(bool allow);
    void SetClicked(const std::string& id);
    void tryOpenURL();
    // The unit shown now; null when none.
    const PBUnit* CurrentUnit() const;

    // A unit's GIF file.
    static std::filesystem::path GifFolder();
    static std::filesystem::path GifFile(const std::string& id);

protected:
    void Start() override { init(); }

    // The hooks, with their base behaviour.
    virtual std::string rawServerData() const { return ""; }
    virtual std::string rawStorageData() const { return ""; }
    virtual void setRawStorageData(const std::string& /*value*/) {}
    virtual bool isPromBoxOn() const { return false; }
    virtual void OnShown() {}
    virtual void LogShow(const std::string& /*id*/) {}
    virtual void LogError(const std::string& /*id*/) {}
    virtual void LogClick(const std::string& /*id*/) {}

private:
    void init();
    void SetVisibleContentRoot(bool visible);
    void onClick();
    void saveData();
    std::optional<std::vector<PBDataLoaded>> dataFromServer();
    PBUnit* getAnyUnit();
    engine::Routine toDownloadGif(std::string id);
    engine::Image* gifImage() const;

    std::optional<std::string> _currentId;
};
