#pragma once
// A dictionary saved as two parallel lists, {"keys": [...], "values": [...]}: position i of both lists is
// one entry. Entries keep their insertion order, which is the order they are written in. The saved
// dictionaries hold a handful of entries (one per stage), so a plain list beats hashing here; only
// reading a file, which may hold any number, checks its keys through a hash set.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/SaveRecord.h"

template <typename TKey, typename TValue>
class DictionarySerializable {
public:
    using Entry = std::pair<TKey, TValue>;

    std::size_t Count() const { return _entries.size(); }
    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }

    // The value stored under key, or null; the pointer is valid until the next insertion.
    const TValue* Find(const TKey& key) const {
        const auto entry =
            std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
        return entry == _entries.end() ? nullptr : &entry->second;
    }
    TValue* Find(const TKey& key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }

    // Stores value under key, replacing an existing entry in its place.
    void Set(const TKey& key, TValue value) {
        if (TValue* existing = Find(key)) {
            *existing = std::move(value);
        } else {
            _entries.emplace_back(key, std::move(value));
        }
    }
    // Adds a new entry; false (and no change) when the key is already present.
    bool TryAdd(const TKey& key, TValue value) {
        if (ContainsKey(key)) return false;
        _entries.emplace_back(key, std::move(value));
        return true;
    }
    void Clear() { _entries.clear(); }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    // The saved form. Templates on the writer and reader, so that this header needs only their
    // declarations: the bodies are built where a save is read or written (SaveJson.h).
    template <typename Writer = SaveJson::TextWriter>
    void WriteText(Writer& out, const SaveJson::Json* newer) const {
        out.BeginObject(newer);
        out.Key("keys");
        out.BeginArray();
        for (const auto& entry : _entries) {
            out.Element();
            SaveJson::WriteText(out, entry.first);
        }
        out.EndArray();
        out.Key("values");
        out.BeginArray();
        for (const auto& entry : _entries) {
            out.Element();
            SaveJson::WriteText(out, entry.second);
        }
        out.EndArray();
        out.EndObject();
    }

    // Refuses (TextReader::Refuse) lists of different lengths or a repeated key: such a file holds no
    // dictionary that could be taken in.
    template <typename Reader = SaveJson::TextReader>
    bool ReadText(Reader& in, SaveJson::Json* newer) {
        std::vector<TKey> keys;
        std::vector<TValue> values;
        // A list the file repeats counts only as its last occurrence says.
        bool listed[2] = {false, false};
        const auto read = [&](std::size_t order, const char* name, auto& list) {
            if (listed[order]) {
                SaveJson::ReadAgain(name, order);
                list.clear();
            }
            listed[order] = true;
            SaveJson::ReadMember(in, name, order, list, nullptr);
        };
        SaveJson::ReadMembers(in, newer, [&](const std::string& key) {
            if (key == "keys") {
                read(0, "keys", keys);
            } else if (key == "values") {
                read(1, "values", values);
            } else {
                return false;
            }
            return true;
        });

        Clear();
        if (keys.size() != values.size()) {
            in.Refuse("there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
                      " values after deserialization. Make sure that both key and value types are serializable.");
            return true;
        }
        std::unordered_set<TKey> seen(keys.size());
        _entries.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!seen.insert(keys[i]).second) {
                Clear();
                in.Refuse("An item with the same key has already been added.");
                return true;
            }
            _entries.emplace_back(std::move(keys[i]), std::move(values[i]));
        }
        return true;
    }

private:
    std::vector<Entry> _entries;
};

using SerializableDictionaryIntInt = DictionarySerializable<std::int32_t, std::int32_t>;
using SerializableDictionaryStringInt = DictionarySerializable<std::string, std::int32_t>;
