/*
 * Fills in a cell's texts and shows exactly one of its two looks; parts that are not wired are
 * skipped.
 */
#include "windows/UICellUpdrage.h"

void UICellUpdrage::setValues(const std::string& current, const std::string& next, bool changes) {
    if (auto* text = _valueCurrent1.get()) text->SetText(current);
    if (auto* text = _valueCurrent2.get()) text->SetText(current);
    if (auto* text = _valueNext.get()) text->SetText(next);
    if (auto* root = _rootUpgrade.get()) root->SetActive(changes);
    if (auto* root = _rootPass.get()) root->SetActive(!changes);
}
