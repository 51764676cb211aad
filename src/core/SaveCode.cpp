/*
 * Packs a save's text into one checked line and unpacks it again. Encode compresses the text,
 * turns the bytes into Base64 and appends a check over everything before it. Decode goes the other
 * way and tests the outside first: prefix and version, then the check, then the Base64, and only
 * then does it inflate. A bad code is reported through problem, while a failed compression or a
 * failed inflateInit throws std::bad_alloc.
 */
#include "core/SaveCode.h"

#include <charconv>
#include <cstdio>

#include <zlib.h>

#include "core/Base64.h"
#include "engine/DataFolder.h"

namespace SaveCode {
namespace {

constexpr std::size_t kCheckDigits = 8;

std::string check(const std::string& text) {
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    char digits[kCheckDigits + 1];
    // The zero padding keeps the length at kCheckDigits, which Decode demands: a CRC of 0x1a2b
    // gives "00001a2b".
    std::snprintf(digits, sizeof digits, "%08lx", static_cast<unsigned long>(crc));
    return digits;
}

std::string compressed(const std::string& text) {
    // The buffer starts at the worst-case size; compress2 sets size to the bytes really written,
    // and the resize below drops the rest.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string bytes(size, '\0');
    // Fails only when zlib cannot allocate.
    if (compress2(reinterpret_cast<Bytef*>(bytes.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw std::bad_alloc();
    }
    bytes.resize(size);
    return bytes;
}

// Inflates at most the largest save, so that a small code cannot fill the memory.
std::optional<std::string> inflated(const std::string& bytes, std::string& problem) {
    constexpr std::size_t kLimit = engine::DataFolder::MaxFileBytes;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string text;
    char chunk[16384];
    int result = Z_OK;
    // Each turn empties one chunk into text. Input that ends early makes inflate return an error
    // once it can make no progress, so a cut stream leaves the loop too.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        text.append(chunk, sizeof chunk - stream.avail_out);
        if (text.size() > kLimit) {
            inflateEnd(&stream);
            problem = "the code unpacks to more than " + std::to_string(kLimit >> 20) + " MiB, more than any save";
            return std::nullopt;
        }
    }
    // Bytes left over after the end of the stream count as damage as well.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) {
        problem = "the code's contents do not unpack";
        return std::nullopt;
    }
    return text;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Encode(const std::string& saveText) {
    const std::string body = "TW" + std::to_string(Version) + ":" + Base64::Encode(compressed(saveText));
    return body + ":" + check(body);
}

std::optional<std::string> Decode(const std::string& code, std::string& problem) {
    std::size_t first = 0;
    std::size_t last = code.size();
    while (first < last && isBlank(code[first])) ++first;
    while (last > first && isBlank(code[last - 1])) --last;
    const std::string text = code.substr(first, last - first);

    int version = 0;
    const auto colon = text.find(':');
    if (!text.starts_with("TW") || colon == std::string::npos ||
        std::from_chars(text.data() + 2, text.data() + colon, version).ptr != text.data() + colon) {
        problem = "this is not a Tunnel Works save code";
        return std::nullopt;
    }
    // Comes before the check is compared, so that a newer code is reported as newer even if the
    // rest of its line has another form.
    if (version > Version) {
        problem = "the code comes from a newer version of the game (TW" + std::to_string(version) + ")";
        return std::nullopt;
    }
    const auto lastColon = text.rfind(':');
    const std::string body = text.substr(0, lastColon);
    // With a single colon in the text, rfind finds the same one as find, which means the check
    // part is absent.
    if (version != Version || lastColon == colon || text.size() - lastColon - 1 != kCheckDigits ||
        text.substr(lastColon + 1) != check(body)) {
        problem = "the code is damaged or incomplete";
        return std::nullopt;
    }
    const auto bytes = Base64::Decode(body.substr(colon + 1));
    if (!bytes) {
        problem = "the code is damaged or incomplete";
        return std::nullopt;
    }
    return inflated(*bytes, problem);
}

}  // namespace SaveCode
