#include "core/Base64.h"

#include <nettle/base64.h>

#include <algorithm>

namespace Base64 {

std::string Encode(const std::string& bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return text;
}

std::optional<std::string> Decode(const std::string& text) {
    // Line ends and spaces are read past, as in a code pasted from a mail; every other letter counts, and
    // the letters left must make whole groups of four.
    std::string letters = text;
    std::erase_if(letters, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    if (letters.size() % 4 != 0) return std::nullopt;
    base64_decode_ctx context;
    base64_decode_init(&context);
    std::string bytes(BASE64_DECODE_LENGTH(letters.size()), '\0');
    std::size_t written = bytes.size();
    if (!base64_decode_update(&context, &written, reinterpret_cast<std::uint8_t*>(bytes.data()), letters.size(),
                              letters.data()) ||
        !base64_decode_final(&context)) {
        return std::nullopt;
    }
    bytes.resize(written);
    return bytes;
}

}  // namespace Base64
