/*
 * Walks JSON text once with a single cursor, giving the caller one token at a time and holding the
 * value just read in fields until a later read overwrites it. After Next reports an object or
 * array, the caller loops on NextMember or NextElement until false; that last call consumes the
 * closing bracket and lowers the depth Next raised. Finish comes last, to refuse trailing text.
 * Bad syntax throws at once, while a refusal of content is stored so that reading can go on, and
 * just the one earliest in record order is kept.
 */
#include "core/SaveReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/SaveJson.h"
#include "core/Utf8.h"
#include "engine/JsonInput.h"

namespace SaveJson {
namespace {

// Plain comparison takes bytes from 0x80 up without the cast std::isdigit needs where char is
// signed.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Expects a code point up to 0x10FFFF that is no surrogate, which escape() ensures before calling.
// U+00E9 gives C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
void appendUtf8(std::string& into, unsigned codepoint) {
    if (codepoint < 0x80) {
        into += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        into += static_cast<char>(0xC0 | (codepoint >> 6));
        into += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        into += static_cast<char>(0xE0 | (codepoint >> 12));
        into += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        into += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        into += static_cast<char>(0xF0 | (codepoint >> 18));
        into += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        into += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        into += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
}

}  // namespace

void TextReader::blanks() {
    while (_at < _text.size()) {
        const char c = _text[_at];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++_at;
    }
}

// Leaves the cursor on the character returned, so Next can branch on it and literal() or number()
// still reads the token from its start.
char TextReader::peek() {
    blanks();
    if (_at >= _text.size()) throw NotJson();
    return _text[_at];
}

void TextReader::expect(char c) {
    if (peek() != c) throw NotJson();
    ++_at;
}

// Letters that run on, as in "truex", are not looked at here; the next expect() or Finish() meets
// the x and throws.
void TextReader::literal(std::string_view word) {
    if (_text.substr(_at, word.size()) != word) throw NotJson();
    _at += word.size();
}

TextReader::Kind TextReader::Next() {
    const char c = peek();
    switch (c) {
        case '{':
        case '[':
            ++_at;
            // Counted before the comparison, so exactly JsonMaxDepth brackets may be open at once.
            if (++_depth > engine::JsonMaxDepth) throw NestedTooDeep();
            return c == '{' ? Kind::Object : Kind::Array;
        case '"':
            ++_at;
            string(_string);
            return Kind::String;
        case 't':
            literal("true");
            _bool = true;
            return Kind::Bool;
        case 'f':
            literal("false");
            _bool = false;
            return Kind::Bool;
        case 'n': literal("null"); return Kind::Null;
        default:
            if (c == '-' || isDigit(c)) return number();
            throw NotJson();
    }
}

bool TextReader::NextMember(bool& first) {
    const char c = peek();
    if (c == '}') {
        ++_at;
        --_depth;
        return false;
    }
    // The caller starts first as true for each object. A comma before the first member or after
    // the last throws, since a quote must follow at this point.
    if (!first) expect(',');
    first = false;
    expect('"');
    // The name has a buffer of its own, so reading a string value leaves Key() intact; a nested
    // object still overwrites it.
    string(_key);
    expect(':');
    return true;
}

bool TextReader::NextElement(bool& first) {
    const char c = peek();
    if (c == ']') {
        ++_at;
        --_depth;
        return false;
    }
    // After a trailing comma, as in "[1,]", this returns true and the Next() that follows throws
    // on the bracket.
    if (!first) expect(',');
    first = false;
    return true;
}

void TextReader::Finish() {
    blanks();
    // A NUL byte ends the text for the document parser too (a file padded with zeros loads).
    if (_at != _text.size() && _text[_at] != '\0') throw NotJson();
}

void TextReader::string(std::string& into) {
    into.clear();
    for (;;) {
        // Plain bytes are copied in runs.
        const std::size_t start = _at;
        while (_at < _text.size()) {
            const auto c = static_cast<unsigned char>(_text[_at]);
            // Stops at whatever needs a decision: the closing quote, an escape, a control
            // character or a byte of a multi-byte sequence.
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++_at;
        }
        into.append(_text.data() + start, _at - start);
        if (_at >= _text.size()) throw NotJson();
        const auto c = static_cast<unsigned char>(_text[_at]);
        if (c == '"') {
            ++_at;
            return;
        }
        if (c < 0x20) throw NotJson();
        if (c == '\\') {
            ++_at;
            escape(into);
            continue;
        }
        const std::size_t length = Utf8Length(_text.substr(_at));
        if (length == 0) throw NotJson();
        into.append(_text.data() + _at, length);
        _at += length;
    }
}

void TextReader::escape(std::string& into) {
    if (_at >= _text.size()) throw NotJson();
    const char c = _text[_at++];
    switch (c) {
        case '"': into += '"'; return;
        case '\\': into += '\\'; return;
        case '/': into += '/'; return;
        case 'b': into += '\b'; return;
        case 'f': into += '\f'; return;
        case 'n': into += '\n'; return;
        case 'r': into += '\r'; return;
        case 't': into += '\t'; return;
        case 'u': break;
        default: throw NotJson();
    }
    unsigned codepoint = hex4();
    // A low half may not come first; after this test a surrogate can only be a high half.
    if (codepoint >= 0xDC00 && codepoint <= 0xDFFF) throw NotJson();
    if (codepoint >= 0xD800 && codepoint <= 0xDBFF) {
        // Only as the first half of a pair.
        if (_text.substr(_at, 2) != "\\u") throw NotJson();
        _at += 2;
        const unsigned low = hex4();
        if (low < 0xDC00 || low > 0xDFFF) throw NotJson();
        codepoint = 0x10000 + ((codepoint - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(into, codepoint);
}

unsigned TextReader::hex4() {
    // The cursor never passes the end, so this subtraction cannot wrap.
    if (_text.size() - _at < 4) throw NotJson();
    unsigned value = 0;
    const auto result = std::from_chars(_text.data() + _at, _text.data() + _at + 4, value, 16);
    // from_chars succeeds on "12G4" after two digits, so the end pointer must be checked as well.
    if (result.ec != std::errc{} || result.ptr != _text.data() + _at + 4) throw NotJson();
    _at += 4;
    return value;
}

TextReader::Kind TextReader::number() {
    const std::size_t start = _at;
    const auto digits = [&] {
        const std::size_t from = _at;
        while (_at < _text.size() && isDigit(_text[_at])) ++_at;
        return _at > from;
    };
    const bool negative = _text[_at] == '-';
    if (negative) ++_at;
    // A leading zero stands alone: "01" is read as 0, and the 1 left behind throws at the next
    // step.
    if (_at < _text.size() && _text[_at] == '0') {
        ++_at;
    } else if (!digits()) {
        throw NotJson();
    }
    bool whole = true;
    if (_at < _text.size() && _text[_at] == '.') {
        ++_at;
        whole = false;
        if (!digits()) throw NotJson();
    }
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
        ++_at;
        whole = false;
        if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) ++_at;
        if (!digits()) throw NotJson();
    }
    const char* first = _text.data() + start;
    const char* last = _text.data() + _at;
    // Non-negative integers are Unsigned even when small, and "-0" is Integer 0.
    // 18446744073709551615 still fits; one more falls through to the float conversion below.
    if (whole) {
        // An integer too large for 64 bits is read as a fraction, as the document parser does.
        if (negative) {
            const auto result = std::from_chars(first, last, _integer);
            if (result.ec == std::errc{}) return Kind::Integer;
        } else {
            const auto result = std::from_chars(first, last, _unsigned);
            if (result.ec == std::errc{}) return Kind::Unsigned;
        }
    }
    const auto result = std::from_chars(first, last, _float);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range: too large is no number at all; too small is zero or the nearest subnormal.
        _float = std::strtod(std::string(first, last).c_str(), nullptr);
    } else if (result.ec != std::errc{}) {
        throw NotJson();
    }
    // strtod gives infinity for "1e400", which is refused here, and 0 for "1e-400", which passes.
    if (!std::isfinite(_float)) throw NotJson();
    return Kind::Float;
}

void TextReader::Refuse(std::string problem) {
    auto where = ReadNotes::Where();
    // An empty _refused means no refusal yet. Places compare element by element, so {1, 4} goes
    // before {2}; at an equal place the earlier call wins.
    if (!_refused.empty() && !(where < _refusedAt)) return;
    _refused = std::move(problem);
    _refusedAt = std::move(where);
}

void TextReader::ForgetRefusal(const std::vector<std::size_t>& where) {
    // The size test must come first, because std::equal reads where.size() elements of _refusedAt.
    // With where {2}, a refusal at {2, 5} is dropped and one at {3} stays.
    if (_refused.empty() || _refusedAt.size() < where.size()) return;
    if (!std::equal(where.begin(), where.end(), _refusedAt.begin())) return;
    _refused.clear();
    _refusedAt.clear();
}

Json TextReader::Rest(Kind kind) {
    switch (kind) {
        case Kind::Null: return nullptr;
        case Kind::Bool: return _bool;
        case Kind::Integer: return _integer;
        case Kind::Unsigned: return _unsigned;
        case Kind::Float: return _float;
        case Kind::String: return _string;
        case Kind::Object: {
            Json object = Json::object();
            bool first = true;
            while (NextMember(first)) {
                // Copied because the recursive call overwrites _key when the value holds an
                // object. A repeated name ends up with its last value. The recursion is bounded by
                // the depth check in Next().
                std::string name = _key;
                object[name] = Rest(Next());
            }
            return object;
        }
        case Kind::Array: {
            Json array = Json::array();
            bool first = true;
            while (NextElement(first)) array.push_back(Rest(Next()));
            return array;
        }
    }
    return nullptr;
}

}  // namespace SaveJson
