/*
 * Merges stored and server promo units, fetches their GIFs and shows one unit at a time. init
 * wires the player and button events and runs UpdateAds, which starts a download routine for each
 * unit without a GIF. TrySetNextPromoBox then draws a loaded unit and prepares its video, and the
 * slot appears only when the player reports it ready. The unit list and the current id are the
 * shared state, and changes to the list are passed to the storage hook as they happen.
 */
#include "ui/PromBox.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "core/JsonHelper.h"
#include "core/QuillonRandom.h"
#include "core/SaveJson.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

// The server's units, as JsonHelper reads them.
void from_json(const nlohmann::json& json, PBDataLoaded& unit) {
    // Only the id is required: at throws when it is missing, while the other fields fall back to
    // empty or zero.
    unit.id = json.at("id").get<std::string>();
    unit.url_gif = json.value("url_gif", std::string{});
    unit.url_link = json.value("url_link", std::string{});
    unit.prob_0_1 = json.value("prob_0_1", 0.0f);
    unit.show_limit = json.value("show_limit", 0);
}

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxIdLength = 64;

bool isWebLink(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

// A unit's id names its GIF file: nothing that could leave the folder.
bool safeId(const std::string& id) {
    // The explicit length 3 makes the null character part of the forbidden set; without it the
    // literal would end there. So "a.b" passes, while "a/b", "a..b" and "." do not.
    return !id.empty() && id.size() <= kMaxIdLength && id != "." && id.find("..") == std::string::npos &&
           id.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// A GIF named by a path inside the game's own read-only data: relative, and never above it.
std::optional<fs::path> bundledFile(const std::string& path) {
    const fs::path relative(path);
    // The "://" test turns away addresses with other schemes, which would otherwise pass as
    // relative paths.
    if (path.empty() || relative.is_absolute() || path.find("://") != std::string::npos) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    return engine::Resources::Folder() / relative;
}

}  // namespace

fs::path PromBox::GifFolder() { return engine::DataFolder::Path() / NAME_FOLDER; }
fs::path PromBox::GifFile(const std::string& id) { return GifFolder() / (id + ".gif"); }

// Looked up by id on each call, because UpdateAds clears and replaces the list and a kept pointer
// would not survive that.
const PBUnit* PromBox::CurrentUnit() const { return _currentId ? data.Find(*_currentId) : nullptr; }

engine::Image* PromBox::gifImage() const {
    return contentGif ? contentGif->gameObject().GetComponent<engine::Image>() : nullptr;
}

void PromBox::init() {
    if (isInitialized) return;
    if (!isPromBoxOn()) {
        SetVisibleContentRoot(false);
        return;
    }
    // Without a player the slot stays uninitialized, and TrySetNextPromoBox and SetAllowShow then
    // return at once; this is why TrySetNextPromoBox can use the player unchecked.
    if (!contentGif) return;
    data.Clear();
    if (button) Listen(button->OnClick(), [this] { onClick(); });
    Listen(contentGif->prepareCompleted, [this] {
        if (auto* image = gifImage()) image->SetSprite(contentGif->Texture());
        contentGif->SetLooping(true);
        contentGif->Play();
        SetVisibleContentRoot(true);
    });
    Listen(contentGif->errorReceived, [this](const std::string&) {
        LogClick("_OnLoadError_" + _currentId.value_or(""));
        SetVisibleContentRoot(false);
    });
    std::error_code ec;
    // Must come before UpdateAds, which lists this folder and starts the routines that write into
    // it.
    fs::create_directories(GifFolder(), ec);
    if (ec) engine::Log::Info("--MyAds func checkFirstOpening exp");
    UpdateAds();
    isInitialized = true;
}

// Hiding works at any time, but showing needs both a current unit and permission; otherwise the
// call changes nothing. The show hooks run only after the slot has really been switched on.
void PromBox::SetVisibleContentRoot(bool visible) {
    auto* image = gifImage();
    if (!visible) {
        if (rootFrame) rootFrame->SetActive(false);
        if (image) image->SetEnabled(false);
        if (contentGif && contentGif->IsPlaying()) contentGif->SetEnabled(false);
        return;
    }
    const PBUnit* unit = CurrentUnit();
    if (!unit || !isAllowShowing) return;
    if (rootFrame) rootFrame->SetActive(true);
    if (image) image->SetEnabled(true);
    if (contentGif) contentGif->SetEnabled(true);
    OnShown();
    LogShow(unit->data.id);
}

// No value and an empty list mean different things to UpdateAds: no value, from empty text or a
// parsing exception, keeps the stored units, while an empty list removes them all.
std::optional<std::vector<PBDataLoaded>> PromBox::dataFromServer() {
    std::string text;
    if (engine::Device::IsAndroid() || engine::Device::IsIOS()) {
        text = rawServerData();
    } else if (auto file = engine::DataFolder::ReadText(engine::DataFolder::Path() / "pb_test.txt")) {
        text = *file;
    }
    if (text.empty()) return std::nullopt;
    try {
        std::vector<PBDataLoaded> units;
        for (auto& unit : QuillonUtils::JsonHelper::ArrayFromClearJson<PBDataLoaded>(text)) {
            if (!safeId(unit.id)) {
                engine::Log::Error("PromBox>> unit skipped: its id cannot name a file");
                continue;
            }
            units.push_back(std::move(unit));
        }
        return units;
    } catch (const std::exception&) {
        engine::Log::Info("--PromBox func dataFromServer exp");
        return std::nullopt;
    }
}

void PromBox::UpdateAds() {
    if (!isPromBoxOn()) return;
    data.Clear();
    if (const std::string stored = rawStorageData(); !stored.empty()) {
        try {
            SaveJson::Json newer;
            // Reading may stop after some units are already in, so both a false result and an
            // exception empty the list instead of keeping part of it.
            if (!SaveJson::ReadText(stored, data, newer)) data.Clear();
        } catch (const std::exception&) {
            engine::Log::Info("--MyAds func dataFromStorage exp");
            data.Clear();
        }
    }
    if (const auto server = dataFromServer()) {
        std::set<std::string> ids;
        for (const PBDataLoaded& unit : *server) {
            ids.insert(unit.id);
            // A unit already stored keeps its stored entry, including its click and show count.
            // With a and b stored and b and c from the server, the list ends as the stored b and a
            // new c.
            if (!data.ContainsKey(unit.id)) data.TryAdd(unit.id, PBUnit{unit});
        }
        MyAdsData kept;
        for (const auto& [id, unit] : data) {
            if (ids.count(id)) kept.TryAdd(id, unit);
        }
        data = std::move(kept);
    } else {
        engine::Log::Info("MY ADS dataFromServer is null");
    }
    saveData();
    for (const auto& [id, unit] : data) {
        if (!unit.loaded) StartRoutine(toDownloadGif(id));
    }
    std::error_code ec;
    // Runs after the merge, so the GIFs of units that have just dropped out are deleted too. A
    // file stays only if its name is a listed id plus ".gif".
    for (const auto& entry : fs::directory_iterator(GifFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        const bool used =
            std::any_of(data.begin(), data.end(), [&name](const auto& unit) { return unit.first + ".gif" == name; });
        if (!used) fs::remove(entry.path(), ec);
    }
}

void PromBox::saveData() {
    try {
        setRawStorageData(SaveJson::Text(data, nullptr));
    } catch (const std::exception&) {
        engine::Log::Info("--MyAds func saveDataToStorage exp");
    }
}

// The id comes by value and the address is copied, because the routine can outlast the caller's
// loop and the list may be replaced while it waits. The unit pointer is not used after the wait;
// the unit is looked up again.
engine::Routine PromBox::toDownloadGif(std::string id) {
    const PBUnit* unit = data.Find(id);
    const std::string url = unit ? unit->data.url_gif : "";
    if (url.empty()) {
        engine::Log::Error("URL is nothing.");
        co_return;
    }
    std::string bytes;
    if (isWebLink(url)) {
        engine::HttpRequestOptions options;
        options.maxBodyBytes = kMaxGifBytes;
        options.totalTimeoutSeconds = 60;
        auto request = engine::Http::Get(url, options);
        engine::WaitForHttp answered(request);
        co_await answered;
        if (!request->Response().Succeeded()) {
            engine::Log::Error("File load error.\n" + request->Response().ErrorText());
            co_return;
        }
        bytes = request->Response().body;
    } else {
        const auto file = bundledFile(url);
        const auto read = file ? engine::DataFolder::ReadText(*file) : std::nullopt;
        // Bundled files get the same size limit that the request options set for downloads.
        if (!read || read->size() > kMaxGifBytes) {
            engine::Log::Error("File load error.\n" +
                               std::string(file ? "cannot read " + url : "not a web link: " + url));
            co_return;
        }
        bytes = *read;
    }
    // The file is written before the unit is marked as loaded. If writing fails, the mark stays
    // off and the next UpdateAds tries again.
    if (!engine::DataFolder::WriteTextAtomic(GifFile(id), bytes)) co_return;
    // The unit may have left the list while its GIF came.
    if (PBUnit* kept = data.Find(id)) {
        kept->loaded = true;
        saveData();
    }
}

// Goes through the list in its own order, drawing for each unit separately, and takes the first
// that qualifies, so earlier units have the better chance. With two eligible units at 0.5 each,
// the first comes up in 1/2 of the calls, the second in 1/4 and none in 1/4.
PBUnit* PromBox::getAnyUnit() {
    for (const auto& [id, unit] : data) {
        const float probability = std::clamp(unit.data.prob_0_1, 0.0f, 1.0f);
        // A unit the server gives no chance is never drawn, whatever the random number.
        const bool drawn = QuillonUtils::Random::BoolWithProbability(probability) && probability > 0;
        if (unit.loaded && !unit.clicked && unit.countShows <= unit.data.show_limit && drawn) return data.Find(id);
    }
    return nullptr;
}

void PromBox::TrySetNextPromoBox() {
    if (!isPromBoxOn() || !isInitialized) return;
    PBUnit* unit = getAnyUnit();
    if (!unit) {
        // Forgetting the id as well keeps a late ready event from showing the previous unit.
        _currentId.reset();
        SetVisibleContentRoot(false);
        return;
    }
    ++unit->countShows;
    // Set before Prepare, since the ready event shows the slot only if CurrentUnit finds a unit.
    _currentId = unit->data.id;
    saveData();
    // The same unit again still loads anew, so that its ready event shows the slot.
    contentGif->SetUrl({});
    contentGif->SetUrl(GifFile(*_currentId).string());
    contentGif->Prepare();
}

void PromBox::onClick() {
    const PBUnit* unit = CurrentUnit();
    if (!unit) return;
    const std::string id = unit->data.id;
    tryOpenURL();
    SetClicked(id);
    SetVisibleContentRoot(false);
    LogClick(id);
}

// An unknown id marks nothing, though the list is still saved.
void PromBox::SetClicked(const std::string& id) {
    if (PBUnit* unit = data.Find(id)) unit->clicked = true;
    saveData();
}

void PromBox::tryOpenURL() {
    const PBUnit* unit = CurrentUnit();
    if (!unit) return;
    if (!isWebLink(unit->data.url_link)) {
        engine::Log::Error("PromBox>> not opened, not a web link: " + unit->data.url_link);
        return;
    }
    engine::Application::OpenURL(unit->data.url_link);
}

// Allowing only sets the flag; the slot appears with the next ready event. Forbidding hides it at
// once.
void PromBox::SetAllowShow(bool allow) {
    if (!isPromBoxOn() || !isInitialized) return;
    isAllowShowing = allow;
    if (!allow) SetVisibleContentRoot(false);
}
