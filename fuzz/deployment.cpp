// The deployment asset as the game reads it at start: whatever it holds, reading it neither crashes nor
// stalls, and the A/B host is the file's text where the file names one as text, else the built-in one.
#include <fstream>

#include "FuzzSupport.h"
#include "ads/SDKsTW.h"
#include "engine/JsonInput.h"
#include "engine/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    const auto folder = fuzz::DataFolder();
    engine::Resources::SetFolder(folder);
    std::ofstream(folder / "deployment.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    SDKsTW::Reload();

    std::string why;
    const auto document = engine::ParseJson(fuzz::Text(bytes, size), why);
    const bool named =
        document && document->is_object() && document->contains("abTestHost") && (*document)["abTestHost"].is_string();
    fuzz::Require(SDKsTW::Get().ABTestHost ==
                  (named ? (*document)["abTestHost"].get<std::string>() : SDKsTW{}.ABTestHost));
    return 0;
}
