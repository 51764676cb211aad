#pragma once
// Runs the real game binary and collects its exit status and output.
#include <string>

namespace tw::test {

struct BinaryResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// args are appended to the binary's path as they stand (quote them yourself). The A/B document, the
// campaign and the remote configuration are asked of a closed loopback port unless args name an
// --ab-host, --cp-host or --rc-host of their own, so that no run reaches whatever happens to serve the
// game's usual address.
BinaryResult RunBinary(const std::string& args);

}  // namespace tw::test
