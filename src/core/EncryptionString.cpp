/*
 * Turns UTF-8 text into Base64 ciphertext and back. Both directions derive the key and IV afresh
 * from the password and salt, then share one routine, aes, whose flag picks the direction. Encrypt
 * converts to UTF-16, pads, enciphers and encodes; Decrypt undoes those steps in reverse order and
 * returns nullopt at the first check that fails. No state is kept between calls.
 */
#include "core/EncryptionString.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <nettle/aes.h>
#include <nettle/cbc.h>
#include <nettle/pbkdf2.h>

#include "core/Base64.h"
#include "core/Utf16.h"

namespace {

constexpr int kIterations = 1000;
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kIvSize = 16;

struct KeyAndIv {
    std::array<unsigned char, kKeySize + kIvSize> bytes{};
    const unsigned char* Key() const { return bytes.data(); }
    const unsigned char* Iv() const { return bytes.data() + kKeySize; }
};

KeyAndIv derive(std::string_view password, const CipherSalt& salt) {
    KeyAndIv derived;
    pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()), kIterations, salt.size(),
                     salt.data(), derived.bytes.size(), derived.bytes.data());
    return derived;
}

// Runs AES-256-CBC with PKCS#7 padding over input; nullopt when deciphering finds bad padding.
std::optional<std::string> aes(std::string_view input, const KeyAndIv& keyAndIv, bool encrypt) {
    aes256_ctx context;
    std::array<std::uint8_t, kIvSize> iv;
    // CBC overwrites the IV as it chains blocks, so it works on a copy and the derived bytes stay
    // intact.
    std::copy_n(keyAndIv.Iv(), kIvSize, iv.begin());
    if (encrypt) {
        // The padding is 1 to 16 bytes: 20 input bytes get 12, while 32 get a whole extra block,
        // so the last byte is always a count.
        const std::size_t padding = kIvSize - input.size() % kIvSize;
        std::string output(input);
        output.append(padding, static_cast<char>(padding));
        auto* bytes = reinterpret_cast<std::uint8_t*>(output.data());
        aes256_set_encrypt_key(&context, keyAndIv.Key());
        cbc_encrypt(&context, reinterpret_cast<nettle_cipher_func*>(&aes256_encrypt), kIvSize, iv.data(), output.size(),
                    bytes, bytes);
        return output;
    }
    // Refusing empty input here also keeps the read of the last byte below in bounds.
    if (input.empty() || input.size() % kIvSize != 0) return std::nullopt;
    std::string output(input);
    auto* bytes = reinterpret_cast<std::uint8_t*>(output.data());
    // Deciphering needs its own key schedule, so this call must match the cipher function passed
    // to cbc_decrypt.
    aes256_set_decrypt_key(&context, keyAndIv.Key());
    cbc_decrypt(&context, reinterpret_cast<nettle_cipher_func*>(&aes256_decrypt), kIvSize, iv.data(), output.size(),
                bytes, bytes);
    const std::size_t padding = bytes[output.size() - 1];
    // The range is tested first, so that stepping back by the count cannot pass the start of the
    // output.
    if (padding == 0 || padding > kIvSize ||
        !std::all_of(output.end() - static_cast<std::ptrdiff_t>(padding), output.end(),
                     [padding](char c) { return static_cast<std::uint8_t>(c) == padding; })) {
        return std::nullopt;
    }
    output.resize(output.size() - padding);
    return output;
}

}  // namespace

std::string EncryptionString::Encrypt(std::string_view clearText, std::string_view password, const CipherSalt& salt) {
    // Enciphering cannot fail.
    return Base64::Encode(aes(Utf16::FromUtf8(clearText), derive(password, salt), true).value());
}

std::optional<std::string> EncryptionString::Decrypt(std::string_view cipherText, std::string_view password,
                                                     const CipherSalt& salt) {
    std::string base64(cipherText);
    std::replace(base64.begin(), base64.end(), ' ', '+');
    const auto bytes = Base64::Decode(base64);
    if (!bytes) return std::nullopt;
    const auto clear = aes(*bytes, derive(password, salt), false);
    if (!clear) return std::nullopt;
    return Utf16::ToUtf8(*clear);
}
