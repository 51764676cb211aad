/*
 * Starts the game through a shell, reads its output until the pipe closes, and turns the wait
 * status into a plain exit code.
 */
#include "support/BinaryRun.h"

#include <sys/wait.h>
#include <array>
#include <cstdio>

#include "support/LoopbackServer.h"

namespace tw::test {

BinaryResult RunBinary(const std::string& args) {
    BinaryResult result;
    // First, so that a test's own hosts replace them.
    const ClosedPort noServer;
    // noServer keeps its port bound until the function returns, so no other program can take it
    // during the run.
    const std::string command = std::string(TW_BINARY) + " --ab-host " + noServer.Url() + " --cp-host " +
                                noServer.Url() + " --rc-host " + noServer.Url() + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // A run ended by a signal has no exit code and gives -1, the same as a shell that could not be
    // started.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace tw::test
