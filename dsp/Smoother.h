#pragma once

#include <cstdint>

namespace PMA
{

// One-pole exponential smoother: each step covers `coefficient` of the remaining distance.
struct Smoother
{
    std::int64_t numStages = 1;
    double coefficient = 0.0;
    double current = 0.0;
    double target = 0.0;

    void step() noexcept { current += coefficient * (target - current); }
    void snap() noexcept { current = target; }
};

} // namespace PMA
