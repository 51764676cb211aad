/*
 * Copies JSON text into a new buffer in one pass, replacing bytes and numbers that a strict parser
 * would refuse and leaving other text, broken syntax included, as it stands. Mender::Run picks
 * string(), number() or structure() by the byte at the cursor, and each of them advances the
 * cursor and appends to the output. A stack of frames follows the open brackets so that a repair
 * can name its member. Mend runs the pass and then turns the noted repairs into sentences, or
 * returns nothing when there were none.
 */
#include "core/SaveSalvage.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace SaveSalvage {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
// Pasted into the output as text; it reads back as the largest finite double, so the mended number
// is in range.
constexpr std::string_view kLargest = "1.7976931348623157e+308";

// Where the scan is: one frame per open object or array, so that a repair names its member.
struct Frame {
    bool object;
    std::string key;        // the member being read, in an object
    std::size_t index = 0;  // the element being read, in an array
};

struct Repair {
    std::string member;
    std::string what;  // "a byte that is not UTF-8" / "bytes that are not UTF-8", by count
    std::string plural;
    std::string outcome;
    int count = 1;
};

class Mender {
public:
    explicit Mender(std::string_view text) : _text(text) { _out.reserve(text.size()); }

    // Every branch consumes at least one byte, so the loop ends. The output is moved out, so a
    // Mender serves for one run; Repairs() is complete only after it.
    std::string Run() {
        while (_at < _text.size()) {
            const auto c = static_cast<unsigned char>(_text[_at]);
            if (c == '"') {
                string();
            } else if (c == '-' || std::isdigit(c)) {
                number();
            } else {
                structure(c);
            }
        }
        return std::move(_out);
    }

    const std::vector<Repair>& Repairs() const { return _repairs; }

private:
    // Joins the open frames from the outside in: key "a", element 2, key "b" give "a[2].b".
    std::string member() const {
        std::string name;
        for (const auto& frame : _frames) {
            if (frame.object) {
                // No name has been read yet in this object, so a repair inside the name itself is
                // reported under the enclosing path.
                if (frame.key.empty()) break;
                name += (name.empty() ? "" : ".") + frame.key;
            } else {
                name += "[" + std::to_string(frame.index) + "]";
            }
        }
        return name.empty() ? "the file" : name;
    }

    // Repairs of one kind in one member in a row are one line.
    void repaired(const char* what, const char* plural, std::string outcome) {
        auto name = member();
        // Only the latest entry is compared, so repairs of kinds A, B, A in one member give three
        // lines.
        if (!_repairs.empty() && _repairs.back().member == name && _repairs.back().what == what &&
            _repairs.back().outcome == outcome) {
            ++_repairs.back().count;
            return;
        }
        _repairs.push_back({std::move(name), what, plural, std::move(outcome)});
    }

    void structure(unsigned char c) {
        ++_at;
        switch (c) {
            case '{': _frames.push_back({true, {}}); break;
            case '[': _frames.push_back({false, {}}); break;
            case '}':
            case ']':
                // Either closer pops whatever frame is open, and a surplus one is ignored; both
                // are still copied to the output.
                if (!_frames.empty()) _frames.pop_back();
                break;
            case ',':
                if (!_frames.empty()) {
                    if (_frames.back().object) {
                        // An empty key tells string() that the next string is a member name.
                        _frames.back().key.clear();
                    } else {
                        ++_frames.back().index;
                    }
                }
                break;
            default:
                // The letters of true, false and null, the colon and the JSON blanks pass through
                // unchanged.
                if (c >= 0x80 || c == 0x7F || (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
                    repaired("a stray byte between values", "stray bytes between values", "now blank");
                    // A blank keeps the neighbours apart: removing the byte from between 1 and 2
                    // would make 12.
                    _out += ' ';
                    return;
                }
                break;
        }
        _out += static_cast<char>(c);
    }

    void number() {
        const std::size_t start = _at;
        // Takes the longest run of number characters without checking their order, so a malformed
        // number stays one token.
        while (_at < _text.size() && (std::isdigit(static_cast<unsigned char>(_text[_at])) ||
                                      std::string_view("+-.eE").find(_text[_at]) != std::string_view::npos)) {
            ++_at;
        }
        const auto token = _text.substr(start, _at - start);
        double value = 0;
        const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
        // The pointer test demands that the whole token is one number: "1e999-2" is out of range
        // too, but parsing stops before the second minus, so it is copied as it is.
        if (result.ec == std::errc::result_out_of_range && result.ptr == token.data() + token.size() &&
            beyondTheLargest(token)) {
            const bool negative = token.front() == '-';
            repaired("a number beyond the range of a double", "numbers beyond the range of a double",
                     std::string("now ") + (negative ? "-" : "") + std::string(kLargest));
            if (negative) _out += '-';
            _out += kLargest;
            return;
        }
        _out += token;
    }

    // Out of range and of a decimal order above 0 is too large; the rest is too small, which the parser
    // takes as 0 or a denormal.
    static bool beyondTheLargest(std::string_view token) {
        std::size_t i = token.front() == '-' ? 1 : 0;
        // The power of ten of the first non-zero digit: 3 for 1234, -2 for 0.05.
        long order = 0;
        bool significant = false;
        for (; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i) {
            if (significant || token[i] != '0') {
                if (significant) ++order;
                significant = true;
            }
        }
        if (i < token.size() && token[i] == '.') {
            for (++i; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i) {
                if (!significant) {
                    --order;
                    significant = token[i] != '0';
                }
            }
        }
        long exponent = 0;
        if (i + 1 < token.size() && (token[i] == 'e' || token[i] == 'E')) {
            // from_chars accepts a minus but no plus, so the start moves past a plus and stays on
            // a minus.
            std::from_chars(token.data() + i + (token[i + 1] == '+' ? 2 : 1), token.data() + token.size(), exponent);
        }
        // 0.001e400 gives -3 + 400 = 397, too large; 123e-400 gives 2 - 400 = -398, too small, and
        // is copied unchanged.
        return order + exponent > 0;
    }

    void string() {
        const bool isKey = !_frames.empty() && _frames.back().object && _frames.back().key.empty();
        // An offset into the output, just past the opening quote. The key is cut from there, so
        // repair lines show the name as mended, with its escapes still written out.
        const std::size_t first = _out.size() + 1;
        _out += _text[_at++];
        // Text that ends inside the string leaves it unclosed in the output as well, and no key is
        // set.
        while (_at < _text.size()) {
            const auto c = static_cast<unsigned char>(_text[_at]);
            if (c == '"') {
                _out += _text[_at++];
                if (isKey) _frames.back().key = _out.substr(first, _out.size() - first - 1);
                return;
            }
            if (c == '\\') {
                escape();
            } else if (c < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                repaired("a raw control character", "raw control characters", "now escaped");
                _out += "\\u00";
                _out += kHex[c >> 4];
                _out += kHex[c & 0xF];
                ++_at;
            } else if (c >= 0x80) {
                utf8();
            } else {
                _out += _text[_at++];
            }
        }
    }

    // The code unit of "\uXXXX" at pos, or -1.
    long unit(std::size_t pos) const {
        // The six characters must all lie within the text; -1 cannot be mistaken for a code unit,
        // which is 0 to 0xFFFF.
        if (pos + 6 > _text.size() || _text[pos] != '\\' || _text[pos + 1] != 'u') return -1;
        unsigned value = 0;
        const auto result = std::from_chars(_text.data() + pos + 2, _text.data() + pos + 6, value, 16);
        return result.ec == std::errc{} && result.ptr == _text.data() + pos + 6 ? static_cast<long>(value) : -1;
    }

    void escape() {
        const long code = unit(_at);
        const bool high = code >= 0xD800 && code <= 0xDBFF;
        const bool low = code >= 0xDC00 && code <= 0xDFFF;
        if (high) {
            const long next = unit(_at + 6);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // A proper pair is copied whole, both escapes at once; otherwise its low half
                // would be met alone on the next turn and replaced.
                _out += _text.substr(_at, 12);
                _at += 12;
                return;
            }
        }
        if (high || low) {
            repaired("a lone surrogate escape", "lone surrogate escapes", "now U+FFFD");
            _out += "\\ufffd";
            _at += 6;
            return;
        }
        // The backslash goes together with the character after it, so that an escaped quote does
        // not end the string. A backslash that ends the text is copied alone.
        const std::size_t length = std::min<std::size_t>(2, _text.size() - _at);
        _out += _text.substr(_at, length);
        _at += length;
    }

    // One UTF-8 sequence, or one byte of none replaced.
    void utf8() {
        const auto byte = [this](std::size_t i) {
            // The 0 given past the end lies outside the continuation range, so a sequence cut off
            // by the end of the text counts as invalid.
            return i < _text.size() ? static_cast<unsigned char>(_text[i]) : 0u;
        };
        const unsigned lead = byte(_at);
        std::size_t length = 0;
        // Bounds for the second byte only. They are narrowed after E0 and F0 to exclude overlong
        // forms, and after F4 to stay within U+10FFFF.
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        // A lead byte that matched no branch has length 0 and fails here, as a stray continuation
        // byte does.
        bool valid = length > 0 && byte(_at + 1) >= low && byte(_at + 1) <= high;
        for (std::size_t i = 2; valid && i < length; ++i) valid = byte(_at + i) >= 0x80 && byte(_at + i) <= 0xBF;
        if (!valid) {
            repaired("a byte that is not UTF-8", "bytes that are not UTF-8", "now U+FFFD");
            _out += kReplacement;
            // Advances by one byte, not by the expected length, so that a quote or valid sequence
            // right after is still seen. E2 82 before a closing quote becomes two U+FFFD, counted
            // as 2 bytes.
            ++_at;
            return;
        }
        _out += _text.substr(_at, length);
        _at += length;
    }

    std::string_view _text;
    std::size_t _at = 0;
    std::string _out;
    std::vector<Frame> _frames;
    std::vector<Repair> _repairs;
};

}  // namespace

// Appends to repairs without clearing it. A result means that something was replaced, not that the
// text is now valid JSON.
std::optional<std::string> Mend(std::string_view text, std::vector<std::string>& repairs) {
    Mender mender(text);
    std::string mended = mender.Run();
    if (mender.Repairs().empty()) return std::nullopt;
    for (const auto& repair : mender.Repairs()) {
        // A count of 3 reads "3 bytes that are not UTF-8", while a single repair uses the wording
        // with its article.
        const std::string what = repair.count == 1 ? repair.what : std::to_string(repair.count) + " " + repair.plural;
        repairs.push_back(repair.member + " had " + what + ", " + repair.outcome);
    }
    return mended;
}

}  // namespace SaveSalvage
