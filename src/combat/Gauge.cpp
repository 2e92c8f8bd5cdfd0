#include "combat/Gauge.h"

#include "state/FighterState.h"

int32_t AddGauge(int side, int32_t amount) {
    FighterState& f = Fighter(side);
    const int64_t sum = static_cast<int64_t>(f.Gauge.load()) + amount;
    const int64_t cap = static_cast<int64_t>(f.MaxLife.load()) * 9;
    int64_t g = sum > cap ? cap : sum;
    if (g < 1) g = 0;
    f.Gauge = static_cast<int32_t>(g);
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

int32_t FAddGauge(int32_t amount) { return AddGauge(1, amount); }
int32_t SAddGauge(int32_t amount) { return AddGauge(2, amount); }
