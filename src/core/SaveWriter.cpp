#include "core/SaveWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/Utf8.h"

namespace SaveJson {
namespace {

// The shortest text that reads back to the same value ("1", "1.1", "1e+21"), as the document gives it:
// a float is not widened to 1.100000023841858 and an integral value carries no ".0". A save holds only a
// few such numbers, so they go the document's way, whose forms the files have always had.
template <typename F>
void shortestNumber(std::string& out, F value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out += Json::parse(buffer, result.ptr).dump();
}

}  // namespace

void TextWriter::Integer(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void TextWriter::Number(double value) { shortestNumber(_out, value); }
void TextWriter::Number(float value) { shortestNumber(_out, value); }

void TextWriter::String(std::string_view text) {
    if (!IsUtf8(text)) {
        _out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    _out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        _out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': _out += "\\\""; break;
            case '\\': _out += "\\\\"; break;
            case '\b': _out += "\\b"; break;
            case '\f': _out += "\\f"; break;
            case '\n': _out += "\\n"; break;
            case '\r': _out += "\\r"; break;
            case '\t': _out += "\\t"; break;
            default: {
                constexpr char hex[] = "0123456789abcdef";
                _out += "\\u00";
                _out += hex[c >> 4];
                _out += hex[c & 0xF];
            }
        }
    }
    _out.append(text.data() + plain, text.size() - plain);
    _out += '"';
}

void TextWriter::PlainString(std::string_view text) {
    _out += '"';
    _out += text;
    _out += '"';
}

bool TextWriter::Drain() {
    if (_put && !_out.empty()) {
        _taken = _taken && (*_put)(_out);
        _out.clear();
    }
    return _taken;
}

void TextWriter::separate() {
    // Between two values is where the text is handed on: no value is long, so a piece stays about its size.
    if (_put && _out.size() >= PieceBytes) Drain();
    if (_frames.empty()) return;
    if (!_frames.back().first) _out += ',';
    _frames.back().first = false;
}

void TextWriter::BeginObject(const Json* newer) {
    _out += '{';
    _frames.push_back({true, newer && newer->is_object() && !newer->empty() ? newer : nullptr, {}});
}

void TextWriter::Key(std::string_view name) {
    separate();
    if (_frames.back().newer) _frames.back().names.push_back(name);
    PlainString(name);
    _out += ':';
}

const Json* TextWriter::NewerOf(std::string_view name) const {
    const Json* newer = _frames.back().newer;
    if (!newer) return nullptr;
    const auto member = newer->find(name);
    return member == newer->end() ? nullptr : &*member;
}

void TextWriter::EndObject() {
    if (const Json* newer = _frames.back().newer) {
        for (const auto& [name, value] : newer->items()) {
            const auto& names = _frames.back().names;
            if (std::find(names.begin(), names.end(), name) != names.end()) continue;
            separate();
            String(name);
            _out += ':';
            kept(value);
        }
    }
    _out += '}';
    _frames.pop_back();
}

void TextWriter::BeginArray() {
    _out += '[';
    _frames.push_back({});
}

void TextWriter::Element() { separate(); }

void TextWriter::kept(const Json& value) { _out += value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace SaveJson
