#pragma once
// What the factory was paid over the last minute of game time, as money per second: the top bar's
// reading of how fast the game earns right now. Boosts show in it because they raise the payments.
#include <deque>
#include <utility>

class IncomeRate {
public:
    static constexpr double WindowSeconds = 60;

    void Add(double now, double money);
    // Payments older than a minute before `now` are dropped; the rest are averaged over the whole minute.
    double PerSecond(double now);

private:
    std::deque<std::pair<double, double>> _payments;  // (game time, money), oldest first
    double _sum = 0;
};
