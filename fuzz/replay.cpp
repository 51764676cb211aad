// The replay file: whatever the bytes, reading neither crashes nor allocates beyond what the file could
// hold; a replay that is read writes the same bytes again, and every file it puts back stays inside its
// folder. An input whose first byte is odd is the rest packed as a whole file's payload, so that the
// fuzzer reaches the payload's reader behind the checksum.
#include "FuzzSupport.h"
#include "engine/replay/ReplayFile.h"

namespace {

// The version the file names, so that a recorded seed passes the version check.
std::string versionIn(std::string_view file) {
    if (file.size() < 14) return {};
    const std::size_t length = static_cast<unsigned char>(file[12]) | static_cast<unsigned char>(file[13]) << 8;
    return std::string(file.substr(14, length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::string file = (bytes[0] & 1) ? engine::ReplayFile::Pack(input.substr(1), "fuzz") : std::string(input);
    const std::string version = versionIn(file);
    std::string problem;
    const auto replay = engine::ReplayFile::Read(file, version, problem);
    fuzz::Require(replay || !problem.empty());
    if (!replay) return 0;
    for (const auto& [path, content] : replay->files) fuzz::Require(engine::ReplayFile::IsSafePath(path));
    const std::string written = replay->Write();
    const auto again = engine::ReplayFile::Read(written, version, problem);
    fuzz::Require(again && again->Write() == written);
    return 0;
}
