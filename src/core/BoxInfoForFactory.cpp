/*
 * Writes a box as a JSON object and reads it back, with the price as text. Reading does not fail
 * on a bad price: it becomes 0, a note is made and the remaining members are still read. Ranges
 * are not checked here; AntsGameInfo::RepairAfterLoad deals with a negative price or a stage
 * outside the column.
 */
#include "core/BoxInfoForFactory.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/SaveJson.h"

namespace {

// Accepts what WriteText writes and the exponent forms other writers use ("1E+21").
bool parsePrice(const std::string& text, double& price) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer rules out trailing letters, as in "12abc", and the finite test is needed
    // because from_chars also accepts "inf" and "nan". On failure price keeps its value.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    price = value;
    return true;
}

}  // namespace

void BoxInfoForFactory::WriteText(SaveJson::TextWriter& out, const SaveJson::Json*) const {
    // The "0" is what gets written for a price that is not finite, which parsePrice would refuse
    // to read.
    char price[64] = "0";
    std::size_t length = 1;
    if (std::isfinite(_priceOfBoxBigInteger)) {
        length =
            static_cast<std::size_t>(std::to_chars(price, price + sizeof price, _priceOfBoxBigInteger).ptr - price);
    }
    out.BeginObject();
    out.Key("StageIndex");
    out.Integer(StageIndex);
    out.Key("_priceOfBox");
    out.PlainString(std::string_view(price, length));
    out.EndObject();
}

bool BoxInfoForFactory::ReadText(SaveJson::TextReader& in, SaveJson::Json*) {
    // A member the file repeats counts only as its last occurrence says.
    bool seen[2] = {false, false};
    const auto again = [&](std::size_t order, const char* name) {
        if (!seen[order]) {
            seen[order] = true;
            return;
        }
        SaveJson::ReadAgain(name, order);
    };
    SaveJson::ReadMembers(in, nullptr, [&](const std::string& key) {
        if (key == "StageIndex") {
            again(0, "StageIndex");
            StageIndex = 0;
            SaveJson::ReadMember(in, "StageIndex", 0, StageIndex, nullptr);
            return true;
        }
        if (key != "_priceOfBox") return false;
        again(1, "_priceOfBox");
        // Reset before each occurrence, so that a good price followed by a repeated bad one ends
        // as 0, not as the earlier price.
        _priceOfBoxBigInteger = 0;
        SaveJson::ReadNotes::Enter("_priceOfBox", 1);
        const auto kind = in.Next();
        if (kind != SaveJson::TextReader::Kind::String || !parsePrice(in.StringValue(), _priceOfBoxBigInteger)) {
            if (kind == SaveJson::TextReader::Kind::Object || kind == SaveJson::TextReader::Kind::Array) in.Rest(kind);
            SaveJson::ReadNotes::Repaired("is not a price");
        }
        SaveJson::ReadNotes::Leave();
        return true;
    });
    return true;
}
