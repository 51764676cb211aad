// The save cipher's settings file and a text to decipher with them, split at the first NUL byte:
// whatever they hold, reading the settings and deciphering neither crash nor stall, and whatever
// deciphers enciphers again into a text that deciphers to the same.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "core/CipherSettings.h"
#include "core/EncryptionString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view input = fuzz::Text(bytes, size);
    const auto split = std::min(input.find('\0'), input.size());
    const std::string_view settingsFile = input.substr(0, split);
    const std::string_view cipherText = input.substr(std::min(split + 1, input.size()));

    const auto file = fuzz::DataFolder() / "cipher.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(settingsFile.data(), static_cast<std::streamsize>(settingsFile.size()));
    const CipherSettings settings = CipherSettings::Current();

    const auto clear = EncryptionString::Decrypt(cipherText, settings.Password, settings.Salt);
    if (clear) {
        const std::string again = EncryptionString::Encrypt(*clear, settings.Password, settings.Salt);
        fuzz::Require(EncryptionString::Decrypt(again, settings.Password, settings.Salt) == clear);
    }
    return 0;
}
