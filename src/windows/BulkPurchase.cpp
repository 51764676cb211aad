/*
 * Works out a purchase without carrying it out: Plan walks the level prices through priceOf and
 * returns the levels, their cost and the money left. Max stops at the first level it cannot pay
 * for, while One and Ten are all or nothing. Chosen and Choose keep the amount as an integer
 * setting.
 */
#include "windows/BulkPurchase.h"

#include <algorithm>

#include "engine/Settings.h"

BulkPurchase BulkPurchase::Plan(BulkAmount amount, int level, int topLevel, double money,
                                const std::function<double(int)>& priceOf) {
    BulkPurchase plan;
    plan.MoneyAfter = money;
    const int left = std::max(0, topLevel - level);
    if (left == 0) return plan;
    // With 25 in money and prices 10, 12 and 14, Max takes two levels for 22 and leaves 3.
    if (amount == BulkAmount::Max) {
        // Subtracting level by level keeps the money exactly where single purchases would leave it.
        while (plan.Levels < left && priceOf(level + plan.Levels) <= plan.MoneyAfter) {
            const double price = priceOf(level + plan.Levels);
            plan.MoneyAfter -= price;
            plan.Price += price;
            ++plan.Levels;
        }
        plan.Affordable = plan.Levels > 0;
        if (!plan.Affordable) plan.Price = priceOf(level);
        return plan;
    }
    // Near the top, Ten shrinks to what is left: from level 95 of 100 it prices five levels.
    const int wanted = std::min(left, amount == BulkAmount::Ten ? 10 : 1);
    double after = money;
    for (int i = 0; i < wanted; ++i) {
        const double price = priceOf(level + i);
        plan.Price += price;
        after -= price;
    }
    plan.Affordable = after >= 0;
    if (plan.Affordable) {
        plan.Levels = wanted;
        plan.MoneyAfter = after;
    }
    return plan;
}

BulkAmount BulkPurchase::Chosen() {
    const int stored = engine::Settings::GetInt(SettingKey, 0);
    // A stored value other than 1 or 2 falls back to One.
    return stored == 1 ? BulkAmount::Ten : stored == 2 ? BulkAmount::Max : BulkAmount::One;
}

void BulkPurchase::Choose(BulkAmount amount) { engine::Settings::SetInt(SettingKey, static_cast<int>(amount)); }
