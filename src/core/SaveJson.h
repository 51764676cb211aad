#pragma once
// The saved form of game records: compact JSON whose members follow the records' field order, written
// straight to text (SaveWriter.h) and read straight from it (SaveReader.h).
//
// A record lists its saved members once, in file order, through a static member template
//     static void Fields(auto& self, auto&& field) { field("Name", self.Name); ... }
// which serves both directions (a record with private fields befriends SaveJson::Access). A type whose
// saved form is not its fields provides void WriteText(TextWriter&, const Json* newer) const and
// bool ReadText(TextReader&, Json* newer) instead (called once its object's "{" has been read). The
// records' headers include only core/SaveRecord.h.
//
// Reading is lenient, so files of older and newer versions load: a member missing from the file keeps its
// default and unknown members are kept (at every depth where the record is an object) for the next write.
// A member whose value has another type (a fraction for an integer, a record that is not an object) keeps
// its default, a wrong element of a list keeps the element's default in its place, and a number written
// as its decimal text is read from the text; each such repair is told to the ReadNotes in scope, so that
// the caller keeps the original file. Only a form that cannot be taken in at all is refused
// (TextReader::Refuse).
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SaveReader.h"
#include "core/SaveRecord.h"
#include "core/SaveWriter.h"

namespace SaveJson {

// What reading had to repair, collected while an instance lives (one at a time, main thread), in the
// records' own member order whatever the file's (so a file's repairs read alike however it is ordered).
// Reading with none alive repairs just the same, silently.
class ReadNotes {
public:
    struct Note {
        std::string member;              // "GameInfo._stageLevel[1]"
        std::string problem;             // "has the wrong type"
        bool wholeRecord;                // a whole record was lost (it was not an object)
        std::vector<std::size_t> order;  // the places of the path's steps, by which the notes are ordered
    };

    ReadNotes();
    ~ReadNotes();
    ReadNotes(const ReadNotes&) = delete;
    ReadNotes& operator=(const ReadNotes&) = delete;

    const std::vector<Note>& Notes() const { return _notes; }

    // Called by the readers: the member being read (a name that outlives the reading, as the records'
    // own are) with its place among its record's members, and a repair of it.
    static void Enter(std::string_view name, std::size_t order);
    static void EnterElement(std::size_t index);
    static void Leave();
    static void Repaired(std::string_view problem, bool wholeRecord = false);
    // The member entered last is read again (the file repeats it): what its earlier reading noted goes.
    static void Forget();
    // The places of the path's steps (empty with no notes alive).
    static std::vector<std::size_t> Where();

private:
    // One step of the path; its text is made only for a repair, since most members need none.
    struct Step {
        std::string_view name;  // empty for an element
        std::size_t order;      // a member's place in its record, an element's index
    };
    std::vector<Note> _notes;
    std::vector<Step> _path;
    ReadNotes* _previous;
};

template <typename T>
concept CustomForm = requires(const T& value, T& target, TextWriter& out, TextReader& in, Json* newer) {
    {value.WriteText(out, newer)};
    { target.ReadText(in, newer) } -> std::same_as<bool>;
};

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::vector<T>> : std::true_type {};
template <typename T>
struct IsList<std::deque<T>> : std::true_type {};

template <typename T>
constexpr bool IsRecord =
    !std::is_arithmetic_v<T> && !std::is_same_v<T, std::string> && !IsList<T>::value && !CustomForm<T>;

template <typename T>
void WriteText(TextWriter& out, const T& value, const Json* newer) {
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out.Number(value);
    } else if constexpr (std::is_integral_v<T>) {
        out.Integer(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (IsList<T>::value) {
        out.BeginArray();
        for (const auto& element : value) {
            out.Element();
            WriteText(out, element);
        }
        out.EndArray();
    } else if constexpr (CustomForm<T>) {
        value.WriteText(out, newer);
    } else {
        out.BeginObject(newer);
        Access::Fields(value, [&out](const char* name, const auto& field) {
            out.Key(name);
            WriteText(out, field, out.NewerOf(name));
        });
        out.EndObject();
    }
}

// The whole text of a saved game, with the members a newer version wrote (null when none), before the
// line terminator. expectedBytes (the last file's size) sizes the text at once: grown step by step, a
// long dock's text passes through buffers twice its size.
template <typename T>
std::string Text(const T& value, const Json* newer, std::size_t expectedBytes = 0) {
    std::string text;
    text.reserve(expectedBytes + expectedBytes / 8);
    TextWriter out(text);
    WriteText(out, value, newer);
    return text;
}

// A number's decimal text, as a hand-edited file or another writer may give it.
template <typename F>
bool ReadNumberText(const std::string& text, F& target) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    target = static_cast<F>(value);
    return true;
}

// The members of an object whose "{" has been read: member(key) reads each one it knows and says so;
// the others are kept in newer (made an object on the first), or dropped where newer is null.
template <typename F>
void ReadMembers(TextReader& in, Json* newer, F&& member) {
    bool first = true;
    while (in.NextMember(first)) {
        if (member(in.Key())) continue;
        std::string name = in.Key();
        Json value = in.Rest(in.Next());
        if (!newer) continue;
        if (!newer->is_object()) *newer = Json::object();
        (*newer)[name] = std::move(value);
    }
}

template <typename T>
bool Read(TextReader& in, TextReader::Kind kind, T& target, Json* newer);

// A member the file repeats is read as if only its last occurrence were there: it goes back to the
// record's default, with what its earlier occurrence noted, refused or kept of a newer version.
template <typename T>
void forgetEarlier(TextReader& in, T& target, std::size_t order, const char* name, Json* newer) {
    const T fresh{};
    std::size_t mine = 0;
    Access::Fields(target, [&](const char*, auto& field) {
        if (mine++ != order) return;
        std::size_t theirs = 0;
        Access::Fields(fresh, [&](const char*, const auto& value) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, std::remove_cvref_t<decltype(value)>>) {
                if (theirs == order) field = value;
            }
            ++theirs;
        });
    });
    if (newer && newer->is_object()) newer->erase(name);
    ReadNotes::Enter(name, order);
    ReadNotes::Forget();
    in.ForgetRefusal(ReadNotes::Where());
    ReadNotes::Leave();
}

// Reads one member or element; a value of the wrong type is told to the notes and leaves target as it was.
template <typename T>
void ReadRepairing(TextReader& in, T& target, Json* newer) {
    const auto kind = in.Next();
    if (Read(in, kind, target, newer)) return;
    if (kind == TextReader::Kind::Object || kind == TextReader::Kind::Array) in.Rest(kind);
    if constexpr (std::is_floating_point_v<T>) {
        if (kind == TextReader::Kind::String && ReadNumberText(in.StringValue(), target)) {
            ReadNotes::Repaired("is a number written as text");
            return;
        }
    }
    ReadNotes::Repaired(IsRecord<T> ? "is not an object" : "has the wrong type", IsRecord<T>);
}

// Fills target from the value whose first token was kind; false (target untouched, the value's rest
// unread) when the value does not have target's type.
template <typename T>
bool Read(TextReader& in, TextReader::Kind kind, T& target, Json* newer) {
    using Kind = TextReader::Kind;
    if constexpr (std::is_same_v<T, bool>) {
        if (kind != Kind::Bool) return false;
        target = in.BoolValue();
    } else if constexpr (std::is_integral_v<T>) {
        if (kind == Kind::Unsigned) {
            if (!std::in_range<T>(in.UnsignedValue())) return false;
            target = static_cast<T>(in.UnsignedValue());
        } else if (kind == Kind::Integer) {
            if (!std::in_range<T>(in.IntegerValue())) return false;
            target = static_cast<T>(in.IntegerValue());
        } else {
            return false;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        double value = 0;
        if (kind == Kind::Unsigned) {
            value = static_cast<double>(in.UnsignedValue());
        } else if (kind == Kind::Integer) {
            value = static_cast<double>(in.IntegerValue());
        } else if (kind == Kind::Float) {
            value = in.FloatValue();
        } else {
            return false;
        }
        // Beyond the type's range the conversion is undefined; such a number is as good as a wrong type.
        if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        target = static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (kind != Kind::String) return false;
        target = in.StringValue();
    } else if constexpr (IsList<T>::value) {
        if (kind != Kind::Array) return false;
        T elements;
        bool first = true;
        for (std::size_t i = 0; in.NextElement(first); ++i) {
            ReadNotes::EnterElement(i);
            ReadRepairing(in, elements.emplace_back(), nullptr);
            ReadNotes::Leave();
        }
        target = std::move(elements);
    } else if constexpr (CustomForm<T>) {
        if (kind != Kind::Object) return false;
        return target.ReadText(in, newer);
    } else {
        if (kind != Kind::Object) return false;
        std::vector<bool> seen;
        ReadMembers(in, newer, [&](const std::string& key) {
            std::size_t order = 0;
            bool known = false;
            Access::Fields(target, [&](const char* name, auto& field) {
                if (!known && key == name) {
                    known = true;
                    if (seen.size() <= order) seen.resize(order + 1);
                    if (seen[order]) forgetEarlier(in, target, order, name, newer);
                    seen[order] = true;
                    ReadMember(in, name, order, field, newer);
                }
                ++order;
            });
            return known;
        });
    }
    return true;
}

template <typename T>
void ReadMember(TextReader& in, const char* name, std::size_t order, T& target, Json* newer) {
    ReadNotes::Enter(name, order);
    if constexpr (IsRecord<T> || CustomForm<T>) {
        // What a newer version wrote inside this member is kept under its name.
        Json inner;
        ReadRepairing(in, target, newer ? &inner : nullptr);
        if (newer && inner.is_object()) {
            if (!newer->is_object()) *newer = Json::object();
            (*newer)[name] = std::move(inner);
        }
    } else {
        ReadRepairing(in, target, nullptr);
    }
    ReadNotes::Leave();
}

// Reads a whole saved game from text: true when the text is one JSON object, taken in with the repairs
// noted; false when it is JSON but no object; throws NotJson when it is not JSON. newer receives the
// members a newer version wrote.
template <typename T>
bool ReadText(std::string_view text, T& target, Json& newer) {
    TextReader in(text);
    const auto kind = in.Next();
    const bool object = kind == TextReader::Kind::Object;
    if (object) {
        Read(in, kind, target, &newer);
    } else {
        in.Rest(kind);
    }
    in.Finish();
    if (!in.Refused().empty()) throw SaveDataError(in.Refused());
    return object;
}

}  // namespace SaveJson
