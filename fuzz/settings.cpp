// The key-value settings file: whatever it holds, reading it neither crashes nor stalls, a file that is not
// a settings object is kept aside, and the settings written back read again the same and are not set aside.
#include <array>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/Settings.h"

namespace {

// The keys of the seeds, and one no seed has.
constexpr std::array<const char*, 4> kKeys{"plexa_gdpr_agreement", "volume", "name", "missing"};

struct Reading {
    std::array<bool, kKeys.size()> has{};
    std::array<int, kKeys.size()> ints{};
    std::array<std::string, kKeys.size()> strings;
    bool operator==(const Reading&) const = default;
};

Reading read() {
    Reading reading;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        reading.has[i] = engine::Settings::HasKey(kKeys[i]);
        reading.ints[i] = engine::Settings::GetInt(kKeys[i], -1);
        reading.strings[i] = engine::Settings::GetString(kKeys[i], "?");
        const float number = engine::Settings::GetFloat(kKeys[i], 0.5f);
        fuzz::Require(number == number);  // a value out of range reads as the fallback, never as NaN
    }
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    const auto folder = fuzz::DataFolder();
    const auto file = folder / engine::Settings::FileName;
    const auto corrupt = folder / "settings.json.corrupt";
    std::error_code ec;
    std::filesystem::remove(corrupt, ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    engine::Settings::Unload();
    const Reading first = read();
    engine::Settings::SetInt("written", 1);
    fuzz::Require(engine::Settings::Save());

    std::filesystem::remove(corrupt, ec);
    engine::Settings::Unload();
    const Reading second = read();
    fuzz::Require(!std::filesystem::exists(corrupt));
    fuzz::Require(second == first);
    fuzz::Require(engine::Settings::GetInt("written") == 1);
    return 0;
}
