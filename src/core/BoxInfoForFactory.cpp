#include "core/BoxInfoForFactory.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/SaveJson.h"

namespace {

std::string priceText(double price) {
    if (!std::isfinite(price)) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
    return std::string(buffer, result.ptr);
}

// Accepts what priceText writes and the exponent forms other writers use ("1E+21").
bool parsePrice(const std::string& text, double& price) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    price = value;
    return true;
}

}  // namespace

SaveJson::Json BoxInfoForFactory::ToJson() const {
    SaveJson::Json form = SaveJson::Json::object();
    form["StageIndex"] = StageIndex;
    form["_priceOfBox"] = priceText(_priceOfBoxBigInteger);
    return form;
}

bool BoxInfoForFactory::FromJson(const SaveJson::Json& json) {
    if (!json.is_object()) return false;
    SaveJson::ReadMember(json, "StageIndex", StageIndex);
    if (const auto member = json.find("_priceOfBox"); member != json.end()) {
        std::string text;
        SaveJson::ReadNotes::Enter("_priceOfBox");
        if (!SaveJson::Read(*member, text) || !parsePrice(text, _priceOfBoxBigInteger)) {
            SaveJson::ReadNotes::Repaired("is not a price");
        }
        SaveJson::ReadNotes::Leave();
    }
    return true;
}
