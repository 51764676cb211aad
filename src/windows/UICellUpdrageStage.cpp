/*
 * Reads one property of a stage at its current level and at the next, formats both and passes them
 * to the shared cell layout. The cell does not remember the stage: the window names it at each
 * Show.
 */
#include "windows/UICellUpdrageStage.h"

#include <string>

#include "balance/Balance.h"
#include "core/QuillonOther.h"
#include "director/GameDirector.h"

namespace {

// Everything is returned as a double so that counts, percentages and money can share one
// comparison and one formatter.
double valueAt(const Balance& balance, TypeUICellUpdrageStage type, int stage, int level) {
    switch (type) {
        case TypeUICellUpdrageStage::NumberAnts: return balance.GetNumberOfAnts(stage, level);
        case TypeUICellUpdrageStage::SpeedAnts: return balance.GetSpeedOfAntsInPercent(stage, level);
        case TypeUICellUpdrageStage::SubjectValue: return balance.GetValueOfSubject(stage, level);
        case TypeUICellUpdrageStage::ParcelCapacity: return balance.GetCapacityOfBox(stage, level);
    }
    return 0;
}

// The unit goes on after the number is shortened: a dollar sign in front of a subject's value, a
// percent sign behind a speed, nothing for the two counts.
std::string written(TypeUICellUpdrageStage type, double value) {
    const std::string number = QuillonUtils::Other::SetStringNumberInFormatK(value, true, false);
    if (type == TypeUICellUpdrageStage::SubjectValue) return "$" + number;
    if (type == TypeUICellUpdrageStage::SpeedAnts) return number + "%";
    return number;
}

}  // namespace

void UICellUpdrageStage::Show(int stage) {
    const Balance* balance = GameDirector::Instance() ? GameDirector::Instance()->Balance() : nullptr;
    if (!balance) return;
    const int level = balance->GetCurrentLevelOfStage(stage);
    const double current = valueAt(*balance, _type, stage, level);
    const double next = valueAt(*balance, _type, stage, level + 1);
    setValues(written(_type, current), written(_type, next), current != next);
}
