#pragma once
// Buying several levels with one tap: the player's choice of ×1, ×10 or as many as the money pays for,
// kept in the settings so that it survives restarts (×1, the original game's single purchase, until
// the player picks another). A purchase of k levels costs exactly what k single purchases would, and
// leaves the money where they would have left it.
#include <functional>

enum class BulkAmount { One = 0, Ten = 1, Max = 2 };

struct BulkPurchase {
    int Levels = 0;    // levels bought; 0 when none can be
    double Price = 0;  // their prices summed: what the button shows
    double MoneyAfter = 0;
    bool Affordable = false;

    // Plans a purchase from `level` towards `topLevel` (never past it) with `money`; `priceOf(l)` is the
    // price of going from level l to l + 1. ×1 and ×10 show the price of their levels even when the money
    // does not cover it (then nothing is bought); MAX takes what the money covers, and with money for
    // none shows the price of the next level.
    static BulkPurchase Plan(BulkAmount amount, int level, int topLevel, double money,
                             const std::function<double(int)>& priceOf);

    static BulkAmount Chosen();
    static void Choose(BulkAmount amount);
    static constexpr const char* SettingKey = "upgrade_amount";
};
