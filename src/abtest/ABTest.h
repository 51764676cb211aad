#pragma once
// The remote A/B configuration engine. At every launch it downloads the A/B document once, keeps it as
// the cache in the saved game when the download worked, enrols a first-time player in one of the
// document's tests (or none), and applies the cache to the game's parameters: the defaults first, then
// the running test's overrides. The concrete class (ABTestAnt) names the parameters and the stored record.
//
// The A/B document: {"DefaultValue": {key: value, ..., "InABTestsFilter": percent},
//                    "ABTests": {"testName": {key: value, ...}, ...}}   ("ABTests" is optional)
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ABTestStoredData.h"
#include "engine/Component.h"

class ABTest : public engine::Component {
public:
    static constexpr const char* NameRootDefault = "DefaultValue";
    static constexpr const char* NameRootTest = "ABTests";
    static constexpr const char* NameFilterOfTesters = "InABTestsFilter";

    using StoredData = ::ABTestStoredData;
    using Json = nlohmann::ordered_json;  // document order matters: tests and their keys are walked in it
    using OnUpdateCompleted = std::function<void(bool success)>;
    // Stores one JSON value into its parameter. Throws FormatError for a value of the wrong kind;
    // returns false, storing nothing, for a value outside the parameter's range.
    using Setter = std::function<bool(const Json& value)>;
    using Values = std::vector<std::pair<std::string, Setter>>;  // in the order the parameters are declared

    // A value of the wrong kind in the document (a text where a number belongs).
    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // How long the download may take and how much it may bring. A hung or endless server must not
    // hold the boot scene, so both times are short; the document is a few kilobytes.
    struct DownloadLimits {
        double connectTimeoutSeconds = 2.0;
        double totalTimeoutSeconds = 4.0;
        std::size_t maxBodyBytes = 256 * 1024;
    };

    // The running engine; null until one starts and again once it is destroyed.
    static ABTest* Instance();

    // Starts the initialisation routine, which calls onUpdateCompleted once, at its end. Ignored (and the
    // callback never called) when an engine is already running.
    void Init(const std::string& urlJson, OnUpdateCompleted onUpdateCompleted);
    const std::string& Url() const { return _urlJson; }
    // The initialisation routine has ended (the parameters are applied).
    bool IsInitialized() const { return _initialized; }
    // Set before Init (tests shorten them).
    void SetDownloadLimits(const DownloadLimits& limits) { _limits = limits; }
    const DownloadLimits& Limits() const { return _limits; }

    // The built-in document for the running platform ("{}" when the asset is missing).
    std::string getDefaultJson() const;

    // Bundled asset names of the built-in documents (scene wiring).
    static constexpr const char* kJsonDefaultAndroid = "abtest/tunnel_works_and.json";
    static constexpr const char* kJsonDefaultIOS = "abtest/tunnel_works.json";
    std::string _jsonDefaultAndroid = kJsonDefaultAndroid;
    std::string _jsonDefaultIOS = kJsonDefaultIOS;

protected:
    virtual Values initValues() = 0;
    virtual StoredData& getStoredData() = 0;

    // Applies the cache, then the running test, to the parameters (through _values). Throws on a document
    // that cannot be used; the routine then rolls back.
    void setValues();
    // Fills _values (the stand-by copy of the parameters needs it without a routine).
    void prepareValues() { _values = initValues(); }

    void OnDestroy() override;

    void log(std::string_view message) const;
    void logError(std::string_view message) const;
    // The stand-by copy applies the built-in document without the information lines.
    bool _quiet = false;

private:
    engine::Routine toInitialize();
    // First launch only: may enrol the player in one test. Returns the test's name, or empty.
    std::string tryRunTest();
    const Setter* findSetter(const std::string& key) const;
    // The routine's error guard: restores the backup and applies it again, and if even that fails falls
    // back to the built-in document, so that the routine always ends.
    void rollBack(const StoredData& backup, const std::exception* error);

    OnUpdateCompleted _onUpdateCompleted;
    Values _values;
    std::string _urlJson;
    DownloadLimits _limits;
    bool _initialized = false;
};
