// The cross-promotion kit's saved record: whatever the bytes, reading neither crashes nor reads past
// them, and a record that reads is written again into bytes that read as the same record and write
// the same bytes (read-write-read).
#include "FuzzSupport.h"
#include "crosspromo/NrbfSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    std::string problem;
    const auto first = NrbfSaveData::Decode(fuzz::Text(bytes, size), problem);
    if (!first) return 0;
    const std::string once = NrbfSaveData::Encode(*first);
    const auto second = NrbfSaveData::Decode(once, problem);
    fuzz::Require(second && *second == *first);
    fuzz::Require(NrbfSaveData::Encode(*second) == once);
    return 0;
}
