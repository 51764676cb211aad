/*
 * Applies a JSON document of named parameters to the game, refreshing it from a URL first. Init
 * starts a routine that seeds the stored cache on a first launch, takes a backup, waits for the
 * download and then lets tryRunTest and setValues work on whatever the cache holds. The stored
 * record is the shared state: tryRunTest writes the running test's name there and setValues reads
 * it back, so the draw has to come first. An exception from either step leads to rollBack, which
 * retries with the backup and then with the built-in document.
 */
#include "abtest/ABTest.h"

#include <optional>

#include "abtest/ABTestDocument.h"
#include "ads/SDKs.h"
#include "core/QuillonRandom.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Static.h"

namespace {

// Points at a live component: World::Reset destroys it, so the pointer goes with the world.
ABTest*& instance() {
    static engine::Static<ABTest*> running(engine::StaticScope::World, "ABTest", nullptr);
    return *running;
}

// The result refers into document, so the caller has to keep that document alive while using it.
// The text in what opens the error message and tells which document was at fault.
const ABTest::Json& defaultsOf(const ABTest::Json& document, const char* what) {
    auto it = document.find(ABTest::NameRootDefault);
    if (it == document.end() || !it->is_object()) {
        throw std::runtime_error(std::string(what) + " has no \"" + ABTest::NameRootDefault + "\" object");
    }
    return *it;
}

}  // namespace

ABTest* ABTest::Instance() { return instance(); }

// A second call while an engine runs returns before touching the URL or the callback.
void ABTest::Init(const std::string& urlJson, OnUpdateCompleted onUpdateCompleted) {
    if (instance()) return;
    _urlJson = urlJson;
    _onUpdateCompleted = std::move(onUpdateCompleted);
    StartRoutine("toInitialize", toInitialize());
}

void ABTest::OnDestroy() {
    // An engine whose Init was ignored can be destroyed while another one runs, and must not clear
    // that one's pointer.
    if (instance() == this) instance() = nullptr;
}

std::string ABTest::getDefaultJson() const {
    const std::string& name = engine::Device::IsAndroid() ? _jsonDefaultAndroid : _jsonDefaultIOS;
    if (auto text = engine::Resources::ReadText(name)) return *text;
    logError("The RESOURCE JSON (" + name + ") is missing!");
    // An empty object has no defaults, so defaultsOf throws on it and the callers' error handling
    // takes over.
    return "{}";
}

void ABTest::log(std::string_view message) const {
    if (_quiet) return;
    engine::Log::Info(std::string("ZandrilJsonManager>> ").append(message));
}

// Ignores _quiet, so errors are logged even when the information lines are off.
void ABTest::logError(std::string_view message) const {
    engine::Log::Error(std::string("ZandrilJsonLoader>> ERROR: ").append(message));
}

// The pointer leads into _values and holds only until that list is filled again.
const ABTest::Setter* ABTest::findSetter(const std::string& key) const {
    for (const auto& [name, setter] : _values) {
        if (name == key) return &setter;
    }
    return nullptr;
}

engine::Routine ABTest::toInitialize() {
    log("Initialization is started.");
    instance() = this;
    gameObject().DontDestroyOnLoad();
    // Has to come before tryRunTest and setValues: the first judges tests by these keys, the
    // second walks them to set the parameters.
    _values = initValues();
    bool firstLaunch = false;
    StoredData backup;
    {
        StoredData& stored = getStoredData();
        firstLaunch = stored.FirstStart;
        if (firstLaunch) {
            log("This is the first launch of the game.");
            // Seeding the cache before the download gives a first launch without a connection
            // something to apply. The backup taken below then holds this built-in document too.
            stored.CacheAbTestJson = getDefaultJson();
            stored.FirstStart = false;
            log("RESOURCE JSON is added to CACHE JSON.");
        }
        log("Current CACHE JSON (before attempting to update) json:\n " + stored.CacheAbTestJson);
        // The name travels with the cache: a rolled-back document must not leave the player in a test
        // that only the rejected document knew.
        backup = stored;
    }

    log("Download of JSON from (" + _urlJson + ") is started.");
    engine::HttpRequestOptions options;
    options.connectTimeoutSeconds = _limits.connectTimeoutSeconds;
    options.totalTimeoutSeconds = _limits.totalTimeoutSeconds;
    options.maxBodyBytes = _limits.maxBodyBytes;
    auto request = engine::Http::Get(_urlJson, options);
    co_await engine::WaitForHttp(request);
    const engine::HttpResponse& response = request->Response();
    const bool success = response.Succeeded();

    try {
        // Looked up again: a developer console may have replaced the saved game during the download.
        StoredData& stored = getStoredData();
        if (!success) {
            log("Download of JSON (" + _urlJson + ") ERROR: " + response.ErrorText());
            log("CACHE JSON is NOT updated.");
        } else {
            log("Download of JSON is completed.");
            stored.CacheAbTestJson = response.body;
            log("CACHE JSON is UPDATED.");
            log("Current CACHE JSON (after update) json:\n " + stored.CacheAbTestJson);
        }
        // Runs after the cache update, so the draw uses the downloaded tests, or the built-in ones
        // if the download failed. It runs before setValues, so a test joined now takes effect in
        // this same launch.
        const std::string joined = firstLaunch ? tryRunTest() : std::string();
        setValues();
        // Announced only now that the document holding the test has been taken in.
        if (!joined.empty() && stored.NameRunningAbTest == joined) {
            if (auto* sdks = SDKs::Instance()) sdks->Analytics().LogEvent("JoinABTestPanel", joined);
        }
    } catch (const std::exception& error) {
        rollBack(backup, &error);
    }

    log("Initialization is finished.");
    _initialized = true;
    // The flag reports the download alone: a document that arrived but was rolled back still gives
    // true.
    if (_onUpdateCompleted) _onUpdateCompleted(success);
}

// Each successful setValues sets every parameter again, which overwrites whatever the failed
// attempt had already stored. The restored test name is kept for the built-in document as well;
// setValues clears it if that document lacks the test.
void ABTest::rollBack(const StoredData& backup, const std::exception* error) {
    StoredData& stored = getStoredData();
    stored.CacheAbTestJson = backup.CacheAbTestJson;
    stored.NameRunningAbTest = backup.NameRunningAbTest;
    if (error) logError(std::string("The CACHE JSON could not be used: ") + error->what());
    // The cast gives null both for another exception type and for a null error, so both take the
    // second branch.
    if (dynamic_cast<const FormatError*>(error)) {
        logError("ERROR! (System.FormatException). The CACHE JSON was returned to the previous version.");
    } else {
        logError("UNKNOWN ERROR! The CACHE JSON was returned to the previous version.");
    }
    try {
        setValues();
        return;
    } catch (const std::exception& again) {
        logError(std::string("The previous CACHE JSON cannot be applied either (") + again.what() +
                 "). The RESOURCE JSON replaces it.");
    }
    // A damaged save: the built-in document is the one cache known to work.
    stored.CacheAbTestJson = getDefaultJson();
    try {
        setValues();
    } catch (const std::exception& last) {
        logError(std::string("The RESOURCE JSON cannot be applied (") + last.what() +
                 "). The parameters keep the values set so far.");
    }
}

std::string ABTest::tryRunTest() {
    const StoredData& stored = getStoredData();
    const Json cache = ABTestDocument::Parse(stored.CacheAbTestJson);
    auto tests = cache.find(NameRootTest);
    if (tests == cache.end() || !tests->is_object()) {
        log("Attention! The current CACHE json does NOT contain AB tests! Ab test rejected.");
        return {};
    }
    const Json& defaults = defaultsOf(cache, "The CACHE JSON");
    // A document that names no share of testers enrols nobody; its defaults still apply.
    auto filter = defaults.find(NameFilterOfTesters);
    const long long percent =
        filter == defaults.end() ? 0 : ABTestDocument::TruncatedInteger(*filter, NameFilterOfTesters);
    log("Attempt to run AB testing. The current probability of running the AB test is " + std::to_string(percent) +
        "%");

    // 1 to 99: a filter of 99 or more always enrols, 0 or less never.
    const int draw = QuillonUtils::Random::Range(1, 100);
    // With a filter of 30, draws 1 to 30 go on and 31 to 99 are rejected. A missing filter counts
    // as 0, which even the lowest draw exceeds.
    if (draw > percent) {
        log("Ab test rejected.");
        return {};
    }

    std::vector<std::string> available;
    // A test qualifies only if it is an object and each of its keys has a setter, so a document
    // written for a game with more parameters cannot enrol a player in a test that would apply
    // only in part.
    for (const auto& [name, test] : tests->items()) {
        bool known = test.is_object();
        if (known) {
            for (const auto& [key, value] : test.items()) {
                if (!findSetter(key)) known = false;
            }
        }
        if (known) {
            log("AB test (" + name + ") is available.");
            available.push_back(name);
        } else {
            log("AB test (" + name + ") is NOT available: Missing some variables.");
        }
    }
    if (available.empty()) {
        log("Ab test rejected because NO available AB tests.");
        return {};
    }
    // The upper bound is exclusive: three available tests give index 0, 1 or 2. The check above
    // keeps the range from being empty.
    const std::string& chosen = available[QuillonUtils::Random::Range(0, static_cast<int>(available.size()))];
    log("AB Test (" + chosen + ") is started!");
    getStoredData().NameRunningAbTest = chosen;
    return chosen;
}

void ABTest::setValues() {
    StoredData& stored = getStoredData();
    log("Setting values from current CACHE JSON.");
    const Json cache = ABTestDocument::Parse(stored.CacheAbTestJson);
    const Json& defaults = defaultsOf(cache, "The CACHE JSON");
    // Read only when the cache lacks a key or holds an unusable value.
    std::optional<Json> builtIn;

    // A setter that returns false leads to the built-in value for that key alone, while one that
    // throws abandons the whole document and leaves the matter to rollBack.
    for (const auto& [key, setter] : _values) {
        auto value = defaults.find(key);
        if (value != defaults.end()) {
            if (setter(*value)) {
                log("Set CACHE DEFAULT value: " + key + " = " + value->dump());
                continue;
            }
            logError("The variable (" + key + ") = " + value->dump() + " is out of its range! Default value is used.");
        } else {
            logError("The variable (" + key +
                     ") is NOT in current CACHE json! This is not very good! Default value is used.");
        }
        // Parsed at most once per call, however many keys need it.
        if (!builtIn) builtIn = ABTestDocument::Parse(getDefaultJson());
        const Json& builtInDefaults = defaultsOf(*builtIn, "The RESOURCE JSON");
        auto fallback = builtInDefaults.find(key);
        if (fallback == builtInDefaults.end() || !setter(*fallback)) {
            throw std::runtime_error("the RESOURCE JSON has no usable value for " + key);
        }
    }

    const std::string name = stored.NameRunningAbTest;
    if (name.empty()) {
        log("No AB test is active!");
        return;
    }
    log("AB test (" + name + ") is active.");
    auto tests = cache.find(NameRootTest);
    // The cache.end() here only fills the other branch. The next condition checks tests first, so
    // it is not compared with an iterator of another object.
    auto test = tests != cache.end() && tests->is_object() ? tests->find(name) : cache.end();
    if (tests == cache.end() || !tests->is_object() || test == tests->end()) {
        log("Attention! AB test (" + name + ") is NOT in the current CACHE JSON! This AB test will be DISABLED!");
        // Enrolment is tried on a first launch only, so later launches run on the defaults. The
        // cleared name also keeps toInitialize from announcing the test.
        stored.NameRunningAbTest.clear();
        return;
    }
    if (!test->is_object()) throw FormatError("AB test (" + name + ") is not an object");
    if (test->empty()) {
        logError("AB test (" + name + ") is EMPTY! This is a strange behavior. The default value is used.");
        return;
    }
    // The defaults are already in place, so a refused override simply leaves them: with a default
    // of 10, an accepted 20 replaces it, and an out-of-range value leaves 10.
    for (const auto& [key, value] : test->items()) {
        const Setter* setter = findSetter(key);
        if (!setter) {
            logError("NO " + key + " in the game! This is a strange behavior. The default value is used.");
        } else if ((*setter)(value)) {
            log("Set AB TEST value: " + key + "=" + value.dump());
        } else {
            logError("AB test value " + key + "=" + value.dump() + " is out of its range! The default value is used.");
        }
    }
}
