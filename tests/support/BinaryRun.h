#pragma once
// Runs the real game binary and collects its exit status and output.
#include <string>

namespace tw::test {

struct BinaryResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// args are appended to the binary's path as they stand (quote them yourself).
BinaryResult RunBinary(const std::string& args);

}  // namespace tw::test
