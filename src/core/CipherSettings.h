#pragma once
// Deployment settings of the save cipher: the password and the 13-byte PBKDF2 salt. A build or a test can
// set them in code; otherwise they come from "cipher.json" in the data folder,
//     {"password": "...", "salt": "<26 hex digits>"}
// where either member may be left out; otherwise the defaults below stand.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

using CipherSalt = std::array<std::uint8_t, 13>;

struct CipherSettings {
    std::string Password = "qmx417";
    // The ASCII bytes of "TW-save-salt1".
    CipherSalt Salt = {'T', 'W', '-', 's', 'a', 'v', 'e', '-', 's', 'a', 'l', 't', '1'};

    // Settings set in code, else the file's, else the defaults. A malformed file is logged and ignored.
    static CipherSettings Current();
    // Settings that win over the file; nullopt returns to the file and the defaults.
    static void Override(std::optional<CipherSettings> settings);
};
