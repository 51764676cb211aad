#include "crosspromo/NrbfSaveData.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <type_traits>

#include "crosspromo/NrbfReader.h"
#include "crosspromo/NrbfWriter.h"
#include "engine/Log.h"

namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::string_view kMscorlib = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The .NET names of the maps' key and value types, and how a member of that type is declared.
template <typename T>
constexpr std::string_view netType() {
    if constexpr (std::is_same_v<T, int>) {
        return "System.Int32";
    } else {
        return "System.String";
    }
}
template <typename T>
constexpr Nrbf::BinaryType binaryType() {
    return std::is_same_v<T, int> ? Nrbf::BinaryType::Primitive : Nrbf::BinaryType::String;
}

// Generic type names, with their arguments qualified by the runtime's library as .NET writes them, or
// bare (an empty qualifier) as they are compared on reading.
template <typename T>
std::string argument(std::string_view qualifier) {
    return "[" + std::string(netType<T>()) + std::string(qualifier) + "]";
}
template <typename K, typename V>
std::string dictionaryName(std::string_view qualifier = kMscorlib) {
    return "System.Collections.Generic.Dictionary`2[" + argument<K>(qualifier) + "," + argument<V>(qualifier) + "]";
}
template <typename K, typename V>
std::string pairName(std::string_view qualifier = kMscorlib) {
    return "System.Collections.Generic.KeyValuePair`2[" + argument<K>(qualifier) + "," + argument<V>(qualifier) + "]";
}
template <typename K>
std::string comparerName(std::string_view qualifier = kMscorlib) {
    return "System.Collections.Generic.GenericEqualityComparer`1[" + argument<K>(qualifier) + "]";
}

// A name with the runtime library's qualifications taken out of its type arguments: records written by
// another .NET version name another version of that library.
std::string bare(std::string_view name) {
    std::string result;
    for (;;) {
        const auto qualifier = name.find(", mscorlib");
        if (qualifier == std::string_view::npos) break;
        result.append(name.substr(0, qualifier));
        const auto close = name.find(']', qualifier);
        name.remove_prefix(close == std::string_view::npos ? name.size() : close);
    }
    return result.append(name);
}

std::string keyText(int key) { return std::to_string(key); }
const std::string& keyText(const std::string& key) { return key; }

// One entry per key, where the key first came, holding the value it was last given.
template <typename K, typename V>
std::vector<std::pair<K, V>> unique(const std::vector<std::pair<K, V>>& entries, std::string_view member) {
    std::vector<std::pair<K, V>> result;
    result.reserve(entries.size());
    std::map<K, std::size_t> places;
    for (const auto& [key, value] : entries) {
        const auto [place, added] = places.emplace(key, result.size());
        if (added) {
            result.emplace_back(key, value);
            continue;
        }
        engine::Log::Warning("CPLog : " + std::string(member) + " holds the key " + keyText(key) +
                             " more than once; the later entry is kept");
        result[place->second].second = value;
    }
    return result;
}

// Writes objects in the .NET serializer's order: an object's members first, with a reference in place
// of each map, then the referred objects in the order they were met.
class RecordWriter {
public:
    std::string Write(const CPSaveData& data) {
        using Nrbf::BinaryType;
        _out.Library(kLibraryId, NrbfSaveData::GameLibrary);
        _out.Class(kRootId, NrbfSaveData::ClassName, kLibraryId,
                   {
                       {"AdsDisplayNumbers", BinaryType::SystemClass, dictionaryName<int, int>()},
                       {"AdsFirstDisplayCycle", BinaryType::SystemClass, dictionaryName<int, std::string>()},
                       {"AssetLastModified", BinaryType::SystemClass, dictionaryName<std::string, std::string>()},
                       {"LastJSON", BinaryType::String, {}},
                       {"LastJSONSavedDate", BinaryType::String, {}},
                       {"JSONAppId", BinaryType::Primitive, {}},
                       {"JSONEnvironment", BinaryType::String, {}},
                       {"SelectedAdsForFormat", BinaryType::SystemClass, dictionaryName<std::string, int>()},
                       {"UDID", BinaryType::String, {}},
                   });
        dictionary(unique(data.AdsDisplayNumbers, "AdsDisplayNumbers"));
        dictionary(unique(data.AdsFirstDisplayCycle, "AdsFirstDisplayCycle"));
        dictionary(unique(data.AssetLastModified, "AssetLastModified"));
        put(data.LastJSON);
        put(data.LastJSONSavedDate);
        put(data.JSONAppId);
        put(data.JSONEnvironment);
        dictionary(unique(data.SelectedAdsForFormat, "SelectedAdsForFormat"));
        put(data.UDID);
        while (!_later.empty()) {
            const auto write = std::move(_later.front());
            _later.pop_front();
            write();
        }
        return _out.Finish();
    }

private:
    void put(int value) { _out.Int32(value); }
    void put(const std::string& value) { _out.String(_nextId++, value); }

    // A reference now, the object later.
    void later(std::function<void(std::int32_t)> write) {
        const auto id = _nextId++;
        _out.Reference(id);
        _later.push_back([write = std::move(write), id] { write(id); });
    }

    // As .NET's Dictionary writes itself: a map never filled has no pairs member.
    template <typename K, typename V>
    void dictionary(std::vector<std::pair<K, V>> entries) {
        later([this, entries = std::move(entries)](std::int32_t id) {
            using Nrbf::BinaryType;
            std::vector<NrbfWriter::Member> members = {
                {"Version", BinaryType::Primitive, {}},
                {"Comparer", BinaryType::SystemClass, comparerName<K>()},
                {"HashSize", BinaryType::Primitive, {}},
            };
            if (!entries.empty())
                members.push_back({"KeyValuePairs", BinaryType::SystemClass, pairName<K, V>() + "[]"});
            _out.Class(id, dictionaryName<K, V>(), std::nullopt, members);
            const auto size = static_cast<std::int32_t>(entries.size());
            _out.Int32(size);  // how often it changed: once per entry added
            later([this](std::int32_t comparer) { _out.Class(comparer, comparerName<K>(), std::nullopt, {}); });
            _out.Int32(size);  // a table size; the reader rounds it up to its own
            if (entries.empty()) return;
            later([this, entries](std::int32_t array) {
                _out.StructArray(array, pairName<K, V>(), static_cast<std::int32_t>(entries.size()));
                for (const auto& [key, value] : entries) {
                    _out.Class(_nextId++, pairName<K, V>(), std::nullopt,
                               {{"key", binaryType<K>(), {}}, {"value", binaryType<V>(), {}}});
                    put(key);
                    put(value);
                }
            });
        });
    }

    NrbfWriter _out{kRootId};
    std::int32_t _nextId = kLibraryId + 1;
    std::deque<std::function<void()>> _later;
};

// Thrown inside the reader only; Decode turns it into its problem text.
struct Refused {
    std::string why;
};

class RecordReader {
public:
    explicit RecordReader(const Nrbf::Graph& graph) : _graph(graph) {}

    CPSaveData Read() {
        onlyOwnClasses();
        const auto root = _graph.Objects.find(_graph.RootId);
        const auto* record = std::get_if<Nrbf::ClassObject>(&root->second);
        if (!record || !isRecordClass(record->Info->Name)) throw Refused{"its root is not the record"};
        CPSaveData data;
        data.AdsDisplayNumbers = dictionary<int, int>(*record, "AdsDisplayNumbers");
        data.AdsFirstDisplayCycle = dictionary<int, std::string>(*record, "AdsFirstDisplayCycle");
        data.AssetLastModified = dictionary<std::string, std::string>(*record, "AssetLastModified");
        data.LastJSON = as<std::string>(member(*record, "LastJSON"));
        data.LastJSONSavedDate = as<std::string>(member(*record, "LastJSONSavedDate"));
        data.JSONAppId = as<int>(member(*record, "JSONAppId"));
        data.JSONEnvironment = as<std::string>(member(*record, "JSONEnvironment"));
        data.SelectedAdsForFormat = dictionary<std::string, int>(*record, "SelectedAdsForFormat");
        data.UDID = as<std::string>(member(*record, "UDID"));
        return data;
    }

private:
    // Records written while the class lived in the namespace CrossPromotion read as the current class.
    static bool isRecordClass(std::string_view name) {
        return name == NrbfSaveData::ClassName || name.find(NrbfSaveData::OldClassName) != std::string_view::npos;
    }

    // Whatever refers to it: .NET would load every class the stream names, so one that names another
    // class is no record of ours.
    void onlyOwnClasses() const {
        static const std::set<std::string, std::less<>> own = {
            dictionaryName<int, int>(""),
            dictionaryName<int, std::string>(""),
            dictionaryName<std::string, std::string>(""),
            dictionaryName<std::string, int>(""),
            pairName<int, int>(""),
            pairName<int, std::string>(""),
            pairName<std::string, std::string>(""),
            pairName<std::string, int>(""),
            pairName<int, int>("") + "[]",
            pairName<int, std::string>("") + "[]",
            pairName<std::string, std::string>("") + "[]",
            pairName<std::string, int>("") + "[]",
            comparerName<int>(""),
            comparerName<std::string>(""),
        };
        for (const auto& name : _graph.ClassNames) {
            if (!isRecordClass(name) && !own.contains(bare(name))) throw Refused{"it names the class " + name};
        }
    }

    static const Nrbf::Value& member(const Nrbf::ClassObject& object, std::string_view name) {
        const auto* value = object.Member(name);
        if (!value) throw Refused{object.Info->Name + " lacks its member " + std::string(name)};
        return *value;
    }

    // A string that is null reads as empty, as the kit treats a missing date or header.
    template <typename T>
    T as(const Nrbf::Value& value) const {
        if constexpr (std::is_same_v<T, int>) {
            if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
            throw Refused{"a number is not a 32-bit integer"};
        } else {
            if (std::holds_alternative<std::monostate>(value)) return {};
            if (const auto* text = _graph.String(value)) return *text;
            throw Refused{"a string is not a string"};
        }
    }

    template <typename K, typename V>
    std::vector<std::pair<K, V>> dictionary(const Nrbf::ClassObject& record, std::string_view name) const {
        const auto& value = member(record, name);
        std::vector<std::pair<K, V>> entries;
        if (std::holds_alternative<std::monostate>(value)) return entries;
        const auto* map = _graph.Class(value);
        if (!map || bare(map->Info->Name) != dictionaryName<K, V>(""))
            throw Refused{std::string(name) + " is not its map"};
        const auto* pairs = map->Member("KeyValuePairs");
        if (!pairs || std::holds_alternative<std::monostate>(*pairs)) return entries;
        const auto* array = _graph.Array(*pairs);
        if (!array || bare(array->ElementClass) != pairName<K, V>(""))
            throw Refused{std::string(name) + " has no pairs"};
        entries.reserve(array->Elements.size());
        for (const auto& element : array->Elements) {
            const auto* pair = _graph.Class(element);
            if (!pair || bare(pair->Info->Name) != pairName<K, V>(""))
                throw Refused{std::string(name) + " has no pair"};
            const auto& key = member(*pair, "key");
            // .NET refuses a map with a null key.
            if (std::holds_alternative<std::monostate>(key)) throw Refused{std::string(name) + " has a null key"};
            entries.emplace_back(as<K>(key), as<V>(member(*pair, "value")));
        }
        return unique(entries, name);
    }

    const Nrbf::Graph& _graph;
};

}  // namespace

std::string NrbfSaveData::Encode(const CPSaveData& data) { return RecordWriter().Write(data); }

std::optional<CPSaveData> NrbfSaveData::Decode(std::string_view bytes, std::string& problem) {
    const auto graph = NrbfReader::Read(bytes, problem);
    if (!graph) return std::nullopt;
    try {
        return RecordReader(*graph).Read();
    } catch (const Refused& refused) {
        problem = refused.why;
        return std::nullopt;
    }
}
