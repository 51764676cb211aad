// The save code: whatever the text, decoding neither crashes nor inflates beyond the largest save, and a
// code that is taken in holds a game whose own code gives the same game back.
#include "FuzzSupport.h"
#include "core/SaveCode.h"
#include "core/SaveTransfer.h"
#include "engine/DataFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    fuzz::DataFolder();
    const std::string code(fuzz::Text(bytes, size));
    std::string problem;
    const auto text = SaveCode::Decode(code, problem);
    fuzz::Require(text ? text->size() <= engine::DataFolder::MaxFileBytes : !problem.empty());
    auto parsed = SaveTransfer::Read(code);
    fuzz::Require(parsed.data ? parsed.repairs.empty() : !parsed.problem.empty());
    if (!parsed.data) return 0;
    const std::string once = GameDataManager::Text(parsed);
    const auto again = SaveTransfer::Read(SaveCode::Encode(once));
    fuzz::Require(again.data && GameDataManager::Text(again) == once);
    return 0;
}
