#pragma once
// The campaign document: downloaded from the cross-promotion server for the game's application id,
// validated and translated into CPJSON, or taken from the copy the kit saved while that copy is younger
// than its own cache duration. One result per refresh reaches the kit through ICPJSONCallbacks.
//
// The document is outside input: its size is capped, its nesting limited before it is parsed, every
// value's JSON kind checked (an integer is an integer token that fits an int, never a float or a text),
// and a document that breaks any of this is refused whole.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "crosspromo/CPJSON.h"
#include "crosspromo/ICPJSONCallbacks.h"
#include "engine/Component.h"

// The campaign of the kit's saved record, as the kit hands it over before the refresh.
struct CPSavedCampaign {
    std::string LastJSON;
    std::string LastJSONSavedDate;
    int JSONAppId = -1;
    std::string JSONEnvironment;  // "PROD" or "PREPROD"
};

class CPJSONManager : public engine::Component {
public:
    static constexpr const char* CONTENT_URL = "/api/v1/campaigns/placements";
    static constexpr const char* GameIdField = "gameId";

    static constexpr const char* Results = "results";
    static constexpr const char* MinimumVersion = "version_min";
    static constexpr const char* CappingDuration = "capping_duration";
    static constexpr const char* CacheDuration = "cache_duration";
    static constexpr const char* Ads = "ads";
    static constexpr const char* Id = "id";
    static constexpr const char* StoreId = "app_id";
    static constexpr const char* Placements = "placement";
    static constexpr const char* Format = "format";
    static constexpr const char* CappingLimit = "capping";
    static constexpr const char* Priority = "priority";
    static constexpr const char* Media = "media";
    static constexpr const char* ImpressionLink = "impression_link";
    static constexpr const char* ClickLink = "click_link";

    // A campaign is a few kilobytes; a bigger answer (or saved copy) is refused unread.
    struct DownloadLimits {
        double connectTimeoutSeconds = 10;
        double totalTimeoutSeconds = 30;
        std::size_t maxBodyBytes = 1 << 20;
    };

    // The servers' base URLs (CPDeployment) and the one in use: PROD_URL until a server is set.
    static std::string PROD_URL();
    static std::string PREPROD_URL();
    static std::string DESIRED_URL();
    static std::string REQUEST_URL();

    const std::string& JSONSource() const { return _jsonSource; }
    const CPJSON& JSONContent() const { return _jsonContent; }
    const std::string& JSONRetrievalDate() const { return _jsonRetrievalDate; }
    ICPJSONCallbacks* Callbacks() const { return _callbacks; }
    int AppId() const { return _appId; }
    REQUEST_SERVER Server() const { return _server; }
    // PROD_URL for PROD, nothing for UNDEFINED, PREPROD_URL otherwise.
    void SetServer(REQUEST_SERVER value);
    const DownloadLimits& Limits() const { return _limits; }
    void SetDownloadLimits(const DownloadLimits& limits) { _limits = limits; }

    // The kit, which must outlive the component's requests.
    void SetCallbacks(ICPJSONCallbacks* callbacks) { _callbacks = callbacks; }
    // The kit's saved campaign (none when there is no saved record); set before SetAppId.
    void SetSavedCampaign(std::optional<CPSavedCampaign> saved) { _saved = std::move(saved); }
    // Stores the id and refreshes the document. The kit's configuration manager is not needed here.
    void SetAppId(int appId);

    // The document's translation, or nullopt (logged) when it is not a usable campaign for this kit.
    static std::optional<CPJSON> TranslateJSON(std::string_view text);

private:
    void JSONRefresh();
    engine::Routine toDownloadJSON();
    void Loaded(std::string source, CPJSON content, std::string retrievalDate);
    void Failed();
    std::optional<CPJSON> UsableSavedCampaign() const;

    std::string _jsonSource;
    CPJSON _jsonContent;
    std::string _jsonRetrievalDate;
    ICPJSONCallbacks* _callbacks = nullptr;
    int _appId = -1;
    REQUEST_SERVER _server = REQUEST_SERVER::PROD;
    std::optional<CPSavedCampaign> _saved;
    DownloadLimits _limits;
};
