#include "core/Base64.h"

#include <memory>

#include <openssl/evp.h>

namespace Base64 {

std::string Encode(const std::string& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<std::string> Decode(const std::string& text) {
    using DecodeContext = std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)>;
    DecodeContext context(EVP_ENCODE_CTX_new(), &EVP_ENCODE_CTX_free);
    if (!context) return std::nullopt;
    EVP_DecodeInit(context.get());
    std::string bytes(3 * (text.size() / 4 + 1), '\0');
    int written = 0;
    int finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    if (EVP_DecodeUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size())) < 0 ||
        EVP_DecodeFinal(context.get(), out + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(written + finalWritten));
    return bytes;
}

}  // namespace Base64
