/*
 * Converts text one code point at a time, going through a char32_t between the two encodings.
 * FromUtf8 decodes with nextCodePoint and writes units low byte first; ToUtf8 reads units back,
 * joins surrogate pairs and writes UTF-8. Faulty input costs one replacement character and
 * decoding goes on, so neither direction reports an error.
 */
#include "core/Utf16.h"

#include <cstdint>

namespace Utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

struct Lead {
    int length;         // bytes in the sequence
    char32_t bits;      // the lead byte's share of the code point
    char32_t smallest;  // anything below is an overlong form
};

// What a lead byte announces; length 0 for a byte that cannot start a sequence.
Lead leadOf(unsigned char byte) {
    // The masks keep the payload bits of the lead: 0xC3 gives length 2 and bits 3, and a following
    // 0xA9 makes (3 << 6) | 0x29 = 0xE9.
    if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu, 0x80};
    if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu, 0x800};
    if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u, 0x10000};
    return {0, 0, 0};
}

// Decodes one code point at text[i] and advances i; a malformed sequence yields U+FFFD and skips one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
        ++i;
        return byte;
    }
    const Lead lead = leadOf(byte);
    const auto length = static_cast<std::size_t>(lead.length);
    char32_t c = lead.bits;
    // The length is checked against the end of the text before the loop reads ahead; length 0 also
    // ends here.
    bool valid = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        valid = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    // Skipping one byte lets decoding resume at the next possible lead: E2 82 41 gives two U+FFFD
    // and then "A". C0 80 decodes to 0, below 0x80, and is refused as overlong.
    if (!valid || c < lead.smallest || c > 0x10FFFF || isSurrogate(c)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return c;
}

void appendUnit(std::string& out, char32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    // An upper bound: a byte of UTF-8 yields at most one two-byte unit, and four bytes yield two.
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, i);
        if (c < 0x10000) {
            appendUnit(out, c);
        } else {
            // U+1F600 less 0x10000 is 0xF600: the upper ten bits give 0xD83D, the lower ten
            // 0xDE00.
            appendUnit(out, 0xD800 + ((c - 0x10000) >> 10));
            appendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string ToUtf8(std::string_view utf16le) {
    const auto unitAt = [&](std::size_t index) -> char32_t {
        return static_cast<unsigned char>(utf16le[2 * index]) |
               (static_cast<unsigned char>(utf16le[2 * index + 1]) << 8);
    };
    const std::size_t units = utf16le.size() / 2;
    std::string out;
    out.reserve(utf16le.size());
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        // The i + 1 test comes before unitAt(i + 1), which does no bounds check itself.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, isSurrogate(unit) ? kReplacement : unit);
        }
    }
    if (utf16le.size() % 2 != 0) appendUtf8(out, kReplacement);
    return out;
}

}  // namespace Utf16
