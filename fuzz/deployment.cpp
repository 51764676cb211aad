// The deployment asset as the game reads it at start: whatever it holds, reading it neither crashes nor
// stalls, and the A/B host is a web address: the file's where it names one, else the built-in one.
#include <fstream>

#include "FuzzSupport.h"
#include "ads/Deployment.h"
#include "engine/JsonInput.h"
#include "engine/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    const auto folder = fuzz::DataFolder();
    engine::Resources::SetFolder(folder);
    std::ofstream(folder / "deployment.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    Deployment::Reload();

    // The host is the file's text where that is a web address, else the built-in one.
    std::string why;
    const auto document = engine::ParseJson(fuzz::Text(bytes, size), why);
    const std::string& host = Deployment::Get().ABTestHost;
    const bool named =
        document && document->is_object() && document->contains("abTestHost") && (*document)["abTestHost"].is_string();
    fuzz::Require(host == Deployment{}.ABTestHost || (named && host == (*document)["abTestHost"].get<std::string>()));
    fuzz::Require(host.starts_with("http://") || host.starts_with("https://"));
    return 0;
}
