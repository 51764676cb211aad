#pragma once
// One box waiting in the factory's load dock: the stage it came from and the price it pays.
// The price is a double in memory and text in the file, {"StageIndex": 2, "_priceOfBox": "1234.5"}; the
// text is the shortest that reads back to the same double and never depends on the device's locale.
#include <cstdint>

#include "core/SaveRecord.h"

class BoxInfoForFactory {
public:
    BoxInfoForFactory() = default;
    BoxInfoForFactory(std::int32_t stageIndex, double priceOfBox)
        : StageIndex(stageIndex), _priceOfBoxBigInteger(priceOfBox) {}

    std::int32_t StageIndex = 0;

    double PriceOfBox() const { return _priceOfBoxBigInteger; }
    void SetPriceOfBox(double price) { _priceOfBoxBigInteger = price; }

    void WriteText(SaveJson::TextWriter& out, const SaveJson::Json* newer) const;
    // A price text that is not a number is treated like a missing one: the price stays 0. Members of a
    // newer version are not kept for a box (it sits in a list).
    bool ReadText(SaveJson::TextReader& in, SaveJson::Json* newer);

private:
    double _priceOfBoxBigInteger = 0;
};
