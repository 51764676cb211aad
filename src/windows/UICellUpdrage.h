#pragma once
// The layout both upgrade windows' cells share: the value now (written twice, for the two looks of the
// cell), the value at the next level, and which of the two looks shows: "goes up" or "stays".
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class UICellUpdrage : public engine::Component {
public:
    // Scene wiring.
    engine::Ref<engine::Text> _valueCurrent1;
    engine::Ref<engine::Text> _valueCurrent2;
    engine::Ref<engine::Text> _valueNext;
    engine::Ref<engine::GameObject> _rootUpgrade;  // shown when the next level changes the value
    engine::Ref<engine::GameObject> _rootPass;     // shown when it does not

protected:
    // The comparison is on the values, not on their texts, which the short format may make equal.
    void setValues(const std::string& current, const std::string& next, bool changes);
};
