#include "core/EncryptionString.h"

#include <algorithm>
#include <array>
#include <memory>

#include <openssl/evp.h>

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
    PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), kIterations, static_cast<int>(derived.bytes.size()),
                           derived.bytes.data());
    return derived;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs AES-256-CBC with PKCS#7 padding over input; nullopt when deciphering finds bad padding.
std::optional<std::string> aes(std::string_view input, const KeyAndIv& keyAndIv, bool encrypt) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyAndIv.Key(), keyAndIv.Iv(),
                                      encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    std::string output(input.size() + kIvSize, '\0');
    int written = 0;
    int finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace

std::string EncryptionString::Encrypt(std::string_view clearText, std::string_view password, const CipherSalt& salt) {
    // Enciphering can fail only when OpenSSL cannot allocate, which value() turns into an exception.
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
