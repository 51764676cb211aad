// The binary's command line, one argument per NUL-separated part of the input: whatever it holds,
// parsing neither crashes nor stalls, a refusal says why, and what it accepts means what it says: a
// finite run length in range, no empty folder or file, an address with a host, known tools.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"
#include "debug/DebugTools.h"

namespace {

bool nonEmpty(const std::optional<std::string>& value) { return !value || !value->empty(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    std::vector<std::string> arguments{"tunnelworks"};
    const std::string_view input = fuzz::Text(bytes, size);
    for (std::size_t start = 0; start <= input.size();) {
        const auto end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::string error;
    const auto options = app::ParseCommandLine(static_cast<int>(arguments.size()), argv.data(), error);
    if (!options) {
        fuzz::Require(!error.empty());
        return 0;
    }
    if (options->runSeconds)
        fuzz::Require(std::isfinite(*options->runSeconds) && *options->runSeconds >= 0 && *options->runSeconds <= 1e9);
    fuzz::Require(nonEmpty(options->dataDir) && nonEmpty(options->assetsDir) && nonEmpty(options->screenshot) &&
                  nonEmpty(options->report));
    if (options->abTestHost) {
        const std::string& host = *options->abTestHost;
        fuzz::Require(host.starts_with("http://") || host.starts_with("https://"));
        fuzz::Require(host.find("://") + 3 < host.size() && host[host.find("://") + 3] != '/');
    }
    for (const auto& tool : options->openTools) fuzz::Require(DebugTools::IsToolName(tool));
    fuzz::Require(!options->screenshot || options->runSeconds);
    return 0;
}
