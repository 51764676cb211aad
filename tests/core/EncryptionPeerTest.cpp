// Checks the save cipher against the real .NET classes, run on mono.
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/Base64.h"
#include "core/EncryptionString.h"

namespace {

const std::filesystem::path kMcs = "/usr/bin/mcs";
const std::filesystem::path kMono = "/usr/bin/mono";

std::string base64(const std::string& bytes) { return Base64::Encode(bytes); }

// Two lower-case digits for each byte, so the salt can travel as a command-line word.
std::string hex(const CipherSalt& salt) {
    std::string text;
    for (auto byte : salt) {
        // Two digits and the terminating NUL that snprintf writes.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

// Standard output of a command; every argument is quoted and free of quotes (Base64, hex, plain words).
std::string run(const std::string& command) {
    std::string output;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    // If the pipe cannot be opened the result is empty and no failure is recorded here; the
    // caller's comparison has to notice.
    if (!pipe) return output;
    std::array<char, 4096> buffer;
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // pclose waits for the command to end and gives its exit status, so a peer that fails is
    // reported together with its command line.
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return output;
}

// Compiles the C# peer once for the whole suite and starts it anew for each message.
class EncryptionPeer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(kMcs) || !std::filesystem::exists(kMono)) return;
        // The process id keeps test runs at the same time from overwriting each other's peer.
        _peer = std::filesystem::temp_directory_path() / ("tw-cipher-peer-" + std::to_string(::getpid()) + ".exe");
        run(kMcs.string() + " -nologo -out:'" + _peer.string() + "' '" TW_SOURCE_DIR "/tests/core/peer/CipherPeer.cs'");
    }
    static void TearDownTestSuite() {
        // With an error code, remove does not throw, whether or not the peer was built.
        std::error_code ec;
        std::filesystem::remove(_peer, ec);
    }
    void SetUp() override {
        if (!std::filesystem::exists(kMcs)) GTEST_SKIP() << "mono's C# compiler is not installed";
        ASSERT_TRUE(std::filesystem::exists(_peer)) << "the peer did not compile";
    }

    // The clear text crosses the command line as Base64 in both directions, because quotes, braces
    // and non-ASCII characters in it would not survive the shell quoting. Callers encode it for
    // encrypt and compare against the encoded form after decrypt.
    std::string peer(const char* verb, const std::string& text) const {
        return run(kMono.string() + " '" + _peer.string() + "' " + verb + " '" + _settings.Password + "' " +
                   hex(_settings.Salt) + " '" + text + "'");
    }

    CipherSettings _settings;
    static inline std::filesystem::path _peer;
};

TEST_F(EncryptionPeer, EachSideDeciphersTheOther) {
    const std::string texts[] = {
        "",
        "{\"GameInfo\":{\"_currentMoney\":30},\"Vibration\":true}",
        "Ünïcødé, 漢字 and 😀 outside the basic plane",
        std::string(1000, 'z'),
    };
    for (const auto& text : texts) {
        // Cut to 40 bytes so that the text of 1000 characters does not flood a failure message.
        SCOPED_TRACE(text.substr(0, 40));
        const std::string ours = EncryptionString::Encrypt(text, _settings.Password, _settings.Salt);
        EXPECT_EQ(peer("decrypt", ours), base64(text));

        const std::string theirs = peer("encrypt", base64(text));
        EXPECT_EQ(EncryptionString::Decrypt(theirs, _settings.Password, _settings.Salt), text);
        EXPECT_EQ(theirs, ours);  // same key, IV and padding: the same bytes
    }
}

}  // namespace
