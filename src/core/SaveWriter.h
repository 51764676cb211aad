#pragma once
// Writes a save straight to its compact JSON text, member after member, without building a document:
// the bytes are those nlohmann::json's compact dump gives for the same document (invalid UTF-8 in a
// string replaced by U+FFFD), so files written before and after read alike.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveRecord.h"

namespace SaveJson {

class TextWriter {
public:
    explicit TextWriter(std::string& out) : _out(out) {}
    // A writer that hands its text to put whenever about PieceBytes of it are made, and Drain the rest:
    // a long dock's save then never sits whole in memory on its way to the file.
    using Put = std::function<bool(std::string_view piece)>;
    static constexpr std::size_t PieceBytes = 64 << 10;
    TextWriter(std::string& out, const Put& put) : _out(out), _put(&put) {}
    // Hands what is written so far to put; false once put has refused a piece (the ones after it go nowhere).
    bool Drain();

    void Bool(bool value) { _out += value ? "true" : "false"; }
    void Integer(std::int64_t value);
    // Shortest text that reads back to the same value ("1", "1.1", "1e+21"); non-finite values as null.
    void Number(double value);
    void Number(float value);
    void String(std::string_view text);
    // A string known to need no escaping: a number's text, a record's own member name.
    void PlainString(std::string_view text);

    // An object's members: Key (one of the record's own names) before each value. The members of newer that the object does not write
    // (those a newer version of the game wrote) follow its own, in their order; newer may be null.
    void BeginObject(const Json* newer = nullptr);
    void Key(std::string_view name);
    void EndObject();
    // The members newer holds for the object written under name, or null.
    const Json* NewerOf(std::string_view name) const;

    // An array's elements: Element before each value.
    void BeginArray();
    void Element();
    void EndArray() {
        _out += ']';
        _frames.pop_back();
    }

private:
    struct Frame {
        bool first = true;
        const Json* newer = nullptr;
        std::vector<std::string_view> names;  // written so far, only where newer members may follow
    };
    void separate();
    void kept(const Json& value);

    std::string& _out;
    const Put* _put = nullptr;
    bool _taken = true;
    std::vector<Frame> _frames;
};

}  // namespace SaveJson
