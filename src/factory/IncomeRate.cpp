#include "factory/IncomeRate.h"

void IncomeRate::Add(double now, double money) {
    if (money <= 0) return;
    _payments.emplace_back(now, money);
    _sum += money;
}

double IncomeRate::PerSecond(double now) {
    while (!_payments.empty() && _payments.front().first <= now - WindowSeconds) {
        _sum -= _payments.front().second;
        _payments.pop_front();
    }
    // Summed afresh once the minute is empty, so that rounding left by the removals never shows as income.
    if (_payments.empty()) _sum = 0;
    return _sum / WindowSeconds;
}
