#pragma once
// A session replay: everything a session's outcome depended on, in the order it happened. The file is
//   "TWREPLAY", format (u32), game version (u16 length + text), payload size (u64),
//   the payload compressed with zlib, CRC-32 of every byte before it (u32)
// with numbers little-endian. A file that is cut, changed, from another format or another version of
// the game is refused with a reason, before anything of it is used.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/SessionTap.h"
#include "engine/input/Input.h"

namespace engine {

struct ReplayFile {
    static constexpr std::string_view kMagic = "TWREPLAY";
    static constexpr std::uint32_t kFormat = 1;
    // What a payload may unpack to: far beyond hours of play with the creatives the game downloaded.
    static constexpr std::uint64_t kMaxPayloadBytes = 1ull << 30;

    struct InputAt {
        long long frame = 0;
        InputEvent event;
    };
    struct PauseAt {
        long long frame = 0;
        bool paused = false;
    };
    struct HttpAt {
        long long frame = 0;
        HttpAnswer answer;
    };
    struct AnswerAt {
        long long frame = 0;
        std::uint64_t ticket = 0;
    };

    std::string gameVersion;
    // The session's set-up as the program names it (seed, platform, region, ...), in order.
    std::vector<std::pair<std::string, std::string>> setup;
    // Files as they were when the session started, by relative path ("data/GDAnts"): relative, no "..",
    // no empty part, so that they can only be written inside the folder they are put back in.
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<double> steps;  // frame n's time step is steps[n - 1]
    std::vector<InputAt> inputs;
    std::vector<PauseAt> pauses;
    std::vector<HttpAt> http;
    std::vector<AnswerAt> answers;

    // The set-up value of name, if the session has one.
    std::optional<std::string> Setup(std::string_view name) const;

    std::string Write() const;
    // The file around a payload: Write's last step, and how the fuzz target reaches the payload's reader.
    static std::string Pack(std::string_view payload, std::string_view gameVersion);
    // nullopt, with a reason in problem, unless the bytes are a whole replay of gameVersion.
    static std::optional<ReplayFile> Read(std::string_view bytes, std::string_view gameVersion, std::string& problem);
    // True for a path that stays inside the folder it is relative to.
    static bool IsSafePath(std::string_view path);
};

}  // namespace engine
