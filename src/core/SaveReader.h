#pragma once
// Reads a save's JSON text token by token, straight into the records, without building a document. It
// takes exactly the text nlohmann::json's parser takes (strict JSON, well-formed UTF-8, no number beyond
// the range of a double) and classifies numbers as it does (integers that fit 64 bits are integers), so
// that a file loads as it always did. Text that is not such JSON raises NotJson, and nesting deeper than
// engine::JsonMaxDepth NestedTooDeep (for JSON text, just where engine::JsonNestingWithin says no).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveRecord.h"

namespace SaveJson {

// A form that cannot be taken in at all (see TextReader::Refuse).
class SaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NotJson : public std::runtime_error {
public:
    NotJson() : std::runtime_error("it is not JSON") {}
};

// An array or object deeper than engine::JsonMaxDepth: reading stops there, before the recursion that
// a hostile file could drive to the stack's end.
class NestedTooDeep : public NotJson {};

class TextReader {
public:
    enum class Kind { Null, Bool, Integer, Unsigned, Float, String, Object, Array };

    explicit TextReader(std::string_view text) : _text(text) {}

    // Reads the next value: a scalar whole (its value below), an object or array up to its bracket.
    Kind Next();
    bool BoolValue() const { return _bool; }
    std::int64_t IntegerValue() const { return _integer; }
    std::uint64_t UnsignedValue() const { return _unsigned; }
    double FloatValue() const { return _float; }
    // The latest string; overwritten by the next string read.
    const std::string& StringValue() const { return _string; }

    // After an object's "{": true with Key() set when another member follows (its value is next).
    bool NextMember(bool& first);
    // The latest member's name; overwritten by the next member read.
    const std::string& Key() const { return _key; }
    // After an array's "[": true when another element follows.
    bool NextElement(bool& first);

    // The rest of a value whose first token Next() gave, as a document (unknown members are kept so).
    Json Rest(Kind kind);

    // The whole text must have been read: only blanks may follow (up to a NUL byte, if any).
    void Finish();

    // A form that cannot be taken in (a dictionary with lists of unequal length); reading goes on, so that
    // text that is not JSON is still told as such. The outcome is the refusal that comes first in the
    // records' own member order (ReadNotes::Where), whatever the file's.
    void Refuse(std::string problem);
    const std::string& Refused() const { return _refused; }
    // A member read again: a refusal within its earlier occurrence (at or under where) goes.
    void ForgetRefusal(const std::vector<std::size_t>& where);

private:
    void blanks();
    char peek();
    void expect(char c);
    void literal(std::string_view word);
    void string(std::string& into);
    void escape(std::string& into);
    unsigned hex4();
    Kind number();

    std::string_view _text;
    std::size_t _at = 0;
    int _depth = 0;
    bool _bool = false;
    std::int64_t _integer = 0;
    std::uint64_t _unsigned = 0;
    double _float = 0;
    std::string _string;
    std::string _key;
    std::string _refused;
    std::vector<std::size_t> _refusedAt;
};

}  // namespace SaveJson
