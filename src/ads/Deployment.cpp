/*
 * Reads deployment.json into a Deployment and keeps one copy for the process. The first access
 * loads the file, and Parse sends every field through a Reader, which stores valid values and
 * collects complaints about the others. A bad field therefore does not stop the rest from being
 * read, and all complaints leave in one log line. Reload and Override replace the contents of the
 * shared copy.
 */
#include "ads/Deployment.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/JsonInput.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Static.h"

namespace {

using Json = nlohmann::json;

// The length is counted in bytes. The predicate takes unsigned char because the <cctype> functions
// are undefined for negative values, which a plain char can hold for non-ASCII text.
bool ofForm(const std::string& text, std::size_t length, const std::function<bool(unsigned char)>& allowed) {
    return text.size() == length && std::all_of(text.begin(), text.end(), allowed);
}

bool devKey(const std::string& text) {
    return ofForm(text, 22, [](unsigned char c) { return std::isalnum(c) != 0; });
}
bool installKey(const std::string& text) {
    return ofForm(text, 32, [](unsigned char c) { return std::isdigit(c) || std::isupper(c); });
}
bool adUnitId(const std::string& text) {
    return ofForm(text, 32, [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}
// With position 0, rfind can match only at the start, which makes this a prefix test.
bool address(const std::string& text) { return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0; }

// Works through one parsed document and gathers problems instead of throwing. It keeps a reference
// to the JSON, so the document must outlive it, as the local in Parse does.
class Reader {
public:
    explicit Reader(const Json& json) : _json(json) {}

    // A missing or malformed value empties the field, or with keepDefault leaves what it held;
    // either way a problem is recorded. A missing attributionDevKey reads "attributionDevKey is
    // missing, wanted 22 letters and digits", a malformed one "attributionDevKey is not 22 letters
    // and digits".
    void Text(const char* key, std::string& out, bool (*valid)(const std::string&), const char* form,
              bool keepDefault = false) {
        const Json* value = find(key);
        if (value && value->is_string() && valid(value->get<std::string>())) {
            out = value->get<std::string>();
            return;
        }
        _problems.push_back(std::string(key) + " is " + (value ? "not " : "missing, wanted ") + form);
        if (!keepDefault) out.clear();
    }

    void PositiveInt(const char* key, int& out) {
        const Json* value = find(key);
        // The type is tested first, so 3.0 is refused as a floating-point value. The upper limit,
        // 1073741824, keeps the later conversion to int in range.
        if (value && value->is_number_integer() && value->get<long long>() > 0 && value->get<long long>() < 1 << 30) {
            out = value->get<int>();
            return;
        }
        _problems.push_back(std::string(key) + " is not a whole number above 0");
        out = 0;
    }

    // Both bounds are allowed values. A refused value leaves the default in place just as an
    // absent one does, but is also reported: a fillRate of 1.5 is logged and the default stays.
    void Number(const char* key, double& out, double min, double max) {
        const Json* value = find(key);
        if (!value) return;  // the simulation's defaults serve
        if (value->is_number() && value->get<double>() >= min && value->get<double>() <= max) {
            out = value->get<double>();
            return;
        }
        _problems.push_back(std::string(key) + " is not a number from " + std::to_string(min) + " to " +
                            std::to_string(max));
    }

    void Problem(std::string text) { _problems.push_back(std::move(text)); }
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    // For "adUnits.ios.banner" the loop steps into adUnits, then ios, and returns banner once no
    // dot is left. It gives null as soon as a step is absent or its parent is not an object. The
    // pointer refers into the document itself.
    const Json* find(const char* path) const {
        // "a.b" reads a member of an object member.
        const Json* at = &_json;
        std::string rest = path;
        for (;;) {
            const auto dot = rest.find('.');
            const std::string key = rest.substr(0, dot);
            if (!at->is_object()) return nullptr;
            auto it = at->find(key);
            if (it == at->end()) return nullptr;
            at = &*it;
            if (dot == std::string::npos) return at;
            rest = rest.substr(dot + 1);
        }
    }
    const Json& _json;
    std::vector<std::string> _problems;
};

// A missing file is parsed as an empty object, so the required keys are then also reported as
// missing.
Deployment load() {
    const auto text = engine::Resources::ReadText("deployment.json");
    if (!text) {
        engine::Log::Error("SDKsTW>> deployment.json is missing; every outside service stays off");
        return Deployment::Parse("{}");
    }
    return Deployment::Parse(*text);
}

// Loads on first use. The reference leads to the stored object, which later assignments overwrite
// in place, so holders of Get()'s result see the new settings.
Deployment& current() {
    static engine::Static<std::optional<Deployment>> settings(engine::StaticScope::Process, "Deployment");
    if (!*settings) *settings = load();
    return **settings;
}

}  // namespace

Deployment Deployment::Parse(const std::string& text) {
    Deployment d;
    std::string why;
    const auto parsed = engine::ParseJson(text, why);
    // Returns before any field is read, so the result holds the defaults of Deployment.
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error("SDKsTW>> deployment.json is not a JSON object (" + (parsed ? "another value" : why) +
                           "); every outside service stays off");
        return d;
    }
    Reader read(*parsed);
    read.Text("abTestHost", d.ABTestHost, address, "an http:// or https:// address", true);
    read.Text("remoteConfigHost", d.RemoteConfigHost, address, "an http:// or https:// address", true);
    read.Text("privacyPolicyUrl", d.PrivacyPolicyUrl, address, "an http:// or https:// address", true);
    read.Text("attributionDevKey", d.AttributionDevKey, devKey, "22 letters and digits");
    read.Text("installTrackingKey", d.InstallTrackingKey, installKey, "32 upper-case letters and digits");
    const char* hex = "32 lower-case hexadecimal digits";
    read.Text("adUnits.android.banner", d.AndroidBanner, adUnitId, hex);
    read.Text("adUnits.android.rewarded", d.AndroidRewarded, adUnitId, hex);
    read.Text("adUnits.android.interstitial", d.AndroidInterstitial, adUnitId, hex);
    read.Text("adUnits.ios.banner", d.IOSBanner, adUnitId, hex);
    read.Text("adUnits.ios.rewarded", d.IOSRewarded, adUnitId, hex);
    read.Text("adUnits.ios.interstitial", d.IOSInterstitial, adUnitId, hex);
    std::set<std::string> seen;
    for (const std::string* id : {&d.AndroidBanner, &d.AndroidRewarded, &d.AndroidInterstitial, &d.IOSBanner,
                                  &d.IOSRewarded, &d.IOSInterstitial}) {
        // Empty ids are skipped, since several fields cleared by Text would otherwise count as
        // duplicates. A repeated id is only reported; both fields keep it.
        if (!id->empty() && !seen.insert(*id).second) read.Problem("the ad-unit id " + *id + " stands twice");
    }
    read.PositiveInt("crossPromotion.iosAppId", d.CrossPromoIOSAppId);
    read.PositiveInt("crossPromotion.androidAppId", d.CrossPromoAndroidAppId);
    read.Text(
        "crossPromotion.placement", d.CrossPromoPlacement, [](const std::string& s) { return !s.empty(); },
        "a placement name");
    auto& m = d.Mediation;
    read.Number("mediationSimulation.fillRate", m.fillRate, 0, 1);
    read.Number("mediationSimulation.loadSecondsMin", m.loadSecondsMin, 0, 600);
    read.Number("mediationSimulation.loadSecondsMax", m.loadSecondsMax, 0, 600);
    read.Number("mediationSimulation.expireSeconds", m.expireSeconds, 0, 1e7);
    read.Number("mediationSimulation.rewardedSeconds", m.rewardedSeconds, 0.1, 600);
    read.Number("mediationSimulation.interstitialSeconds", m.interstitialSeconds, 0.1, 600);
    // Each bound can pass its own check and still contradict the other, so this runs after both
    // are read. A minimum of 8 with a maximum of 3 ends as 8 and 8.
    if (m.loadSecondsMax < m.loadSecondsMin) {
        read.Problem("mediationSimulation.loadSecondsMax is below loadSecondsMin");
        m.loadSecondsMax = m.loadSecondsMin;
    }
    if (!read.Problems().empty()) {
        std::string line = "SDKsTW>> deployment.json:";
        for (const auto& problem : read.Problems()) line += " " + problem + ";";
        // Drops the semicolon left after the last problem.
        line.pop_back();
        engine::Log::Error(line);
    }
    return d;
}

const Deployment& Deployment::Get() { return current(); }
void Deployment::Reload() { current() = load(); }
// Goes through current(), so an Override before any other access still loads the file first and
// then replaces the result.
void Deployment::Override(const Deployment& deployment) { current() = deployment; }
