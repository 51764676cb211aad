/*
 * Obtains the campaign for one application id and server and reports the outcome through the
 * callbacks. SetAppId starts the refresh at once, so the server, the saved campaign and the
 * callbacks have to be set before it. The saved copy is tried first and a POST request is made
 * only when that copy is not usable. Both ways pass through TranslateJSON and end in Loaded;
 * Failed leaves the content of an earlier load as it was.
 */
#include "crosspromo/CPJSONManager.h"

#include <utility>

#include "crosspromo/CPDateHandler.h"
#include "crosspromo/CPDeployment.h"
#include "crosspromo/CPLog.h"
#include "engine/Http.h"
#include "engine/Static.h"

namespace {

using Level = CPLog::LogLevel;

// The base URL in use; none set means PROD_URL.
std::optional<std::string>& desiredUrl() {
    static engine::Static<std::optional<std::string>> url(engine::StaticScope::Process, "CPJSONManager url");
    return *url;
}

}  // namespace

std::string CPJSONManager::PROD_URL() { return CPDeployment::Get().ProdUrl; }
std::string CPJSONManager::PREPROD_URL() { return CPDeployment::Get().PreprodUrl; }
// An empty URL still counts as set, so only a process in which no server was ever chosen falls
// back to PROD_URL.
std::string CPJSONManager::DESIRED_URL() { return desiredUrl().value_or(PROD_URL()); }
std::string CPJSONManager::REQUEST_URL() { return DESIRED_URL() + CONTENT_URL; }

void CPJSONManager::SetServer(REQUEST_SERVER value) {
    _server = value;
    switch (value) {
        case REQUEST_SERVER::PROD: desiredUrl() = PROD_URL(); break;
        // Stored as an empty string, not as nullopt, because DESIRED_URL would turn nullopt into
        // the production server.
        case REQUEST_SERVER::UNDEFINED: desiredUrl() = std::string(); break;
        case REQUEST_SERVER::PREPROD: desiredUrl() = PREPROD_URL(); break;
    }
    CPLog::Log("Target server changed, new request url is " + REQUEST_URL(), Level::INFO);
}

void CPJSONManager::SetAppId(int appId) {
    _appId = appId;
    CPLog::Log("AppId set to " + std::to_string(appId) + " loading data for session...", Level::INFO);
    JSONRefresh();
}

void CPJSONManager::JSONRefresh() {
    if (_server == REQUEST_SERVER::UNDEFINED) {
        CPLog::LogError("Target server : UNDEFINED, unable to initialize CPKit.");
        Failed();
        return;
    }
    CPLog::Log("Refreshing JSON", Level::INFO);
    if (auto content = UsableSavedCampaign()) {
        CPLog::Log("Cached JSON will be used", Level::INFO);
        // The cache keeps counting from the day it was downloaded, not from this start.
        Loaded(_saved->LastJSON, std::move(*content), _saved->LastJSONSavedDate);
        return;
    }
    CPLog::Log("JSON needs to be downloaded", Level::INFO);
    // A refresh that cannot run its request must still report once.
    StopRoutine("toDownloadJSON");
    if (!StartRoutine("toDownloadJSON", toDownloadJSON())) {
        CPLog::LogError("JSON Request failed : 0 - the kit's object is inactive");
        Failed();
    }
}

std::optional<CPJSON> CPJSONManager::UsableSavedCampaign() const {
    if (!_saved || _saved->LastJSON.empty() || _saved->LastJSON.size() > _limits.maxBodyBytes) return std::nullopt;
    // An unknown environment name reads as UNDEFINED, which cannot match here because JSONRefresh
    // has already turned that server away.
    if (_saved->JSONAppId != _appId || RequestServerFromName(_saved->JSONEnvironment) != _server) return std::nullopt;
    // Translated before the age is tested, since the number of hours the copy may be used stands
    // in the document itself.
    auto content = TranslateJSON(_saved->LastJSON);
    // An unreadable date, or one ahead of the clock, makes the copy stale rather than fresh for ever.
    if (!content || CPDateHandler::HoursDifferenceWithNow(_saved->LastJSONSavedDate, content->Cache_Duration)) {
        return std::nullopt;
    }
    return content;
}

engine::Routine CPJSONManager::toDownloadJSON() {
    CPLog::Log("Preparing WWW request with infos : GameId=" + std::to_string(_appId), Level::INFO);
    engine::HttpRequestOptions options;
    options.connectTimeoutSeconds = _limits.connectTimeoutSeconds;
    options.totalTimeoutSeconds = _limits.totalTimeoutSeconds;
    options.maxBodyBytes = _limits.maxBodyBytes;
    auto request = engine::Http::PostForm(REQUEST_URL(), {{GameIdField, std::to_string(_appId)}}, options);
    co_await engine::WaitForHttp(request);
    const engine::HttpResponse& response = request->Response();
    if (!response.Succeeded()) {
        CPLog::LogError("JSON Request failed : " + std::to_string(response.status) + " - " + response.ErrorText());
        Failed();
        co_return;
    }
    CPLog::Log("JSON Source : " + response.body, Level::INFO);
    auto content = TranslateJSON(response.body);
    if (!content) {
        Failed();
        co_return;
    }
    // The raw text goes along with its translation because the kit saves the text, and the next
    // start translates it again.
    Loaded(response.body, std::move(*content), CPDateHandler::CurrentDate());
}

void CPJSONManager::Loaded(std::string source, CPJSON content, std::string retrievalDate) {
    // The fields are filled before the callback runs, because the kit reads them through the
    // accessors inside JSONLoaded.
    _jsonRetrievalDate = std::move(retrievalDate);
    _jsonSource = std::move(source);
    _jsonContent = std::move(content);
    if (_callbacks) _callbacks->JSONLoaded();
}

void CPJSONManager::Failed() {
    if (_callbacks) _callbacks->JSONFailedLoading();
}
