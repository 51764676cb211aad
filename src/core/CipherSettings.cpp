/*
 * Supplies the password and salt in use. An override, shared by the whole process, wins; otherwise
 * Current starts from the defaults and applies cipher.json from the data folder, reading it anew
 * on each call.
 */
#include "core/CipherSettings.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/JsonInput.h"
#include "engine/Log.h"
#include "engine/Static.h"

namespace {

std::optional<CipherSettings>& overridden() {
    static engine::Static<std::optional<CipherSettings>> settings(engine::StaticScope::Process, "CipherSettings");
    return *settings;
}

std::optional<CipherSalt> saltFromHex(const std::string& hex) {
    CipherSalt salt{};
    // The exact length is checked first, so that every two-digit step below stays inside the text.
    if (hex.size() != 2 * salt.size()) return std::nullopt;
    for (std::size_t i = 0; i < salt.size(); ++i) {
        const char* first = hex.data() + 2 * i;
        const auto result = std::from_chars(first, first + 2, salt[i], 16);
        // A pair such as "4g" parses as 4 but stops after one character, so the end pointer is
        // checked too.
        if (result.ec != std::errc{} || result.ptr != first + 2) return std::nullopt;
    }
    return salt;
}

void logIgnored(const std::string& why) { engine::Log::Error("CipherSettings>> cipher.json ignored: " + why); }

}  // namespace

CipherSettings CipherSettings::Current() {
    if (overridden()) return *overridden();

    CipherSettings settings;
    const auto text = engine::DataFolder::ReadText(engine::DataFolder::Path() / "cipher.json");
    // Without the file the defaults apply, and nothing is logged.
    if (!text) return settings;

    std::string why;
    const auto parsed = engine::ParseJson(*text, why);
    if (!parsed || !parsed->is_object()) {
        logIgnored(parsed ? "not a JSON object" : why);
        return settings;
    }
    const auto& document = *parsed;
    if (const auto password = document.find("password"); password != document.end()) {
        if (!password->is_string()) {
            logIgnored("\"password\" is not a string");
            return CipherSettings{};
        }
        settings.Password = password->get<std::string>();
    }
    if (const auto salt = document.find("salt"); salt != document.end()) {
        const auto bytes = salt->is_string() ? saltFromHex(salt->get<std::string>()) : std::nullopt;
        if (!bytes) {
            logIgnored("\"salt\" is not 26 hex digits");
            // Returns fresh defaults, because settings may already hold the file's password, which
            // must not be paired with the default salt.
            return CipherSettings{};
        }
        settings.Salt = *bytes;
    }
    return settings;
}

// Passing nullopt removes the override, and the next Current goes back to the file.
void CipherSettings::Override(std::optional<CipherSettings> settings) { overridden() = std::move(settings); }
