/*
 * Gives tests a read-only view of a KolbrinDsp's private state: designs, buffers, crossfade
 * progress and filter memory. The probe keeps a reference, not a copy, so its answers follow the
 * DSP as it runs, and the DSP must outlive it. The filter states are copied into one flat list,
 * and the silence check is built on that list.
 */
#pragma once

#include "KolbrinDsp.h"

#include <iterator>
#include <vector>

namespace PMA
{

// Read access to the DSP's internals for the tests (a friend of KolbrinDsp).
class KolbrinDspProbe
{
public:
    explicit KolbrinDspProbe(const KolbrinDsp& dspToInspect) : dsp(dspToInspect) {}

    const Smoother& mixSmoother() const { return dsp.mixSmoother; }
    bool powerOn() const { return dsp.powerOn; }
    int lowCutIndex() const { return dsp.lowCutIndex; }
    int hiCutIndex() const { return dsp.hiCutIndex; }
    int impedanceIndex() const { return dsp.impedanceIndex; }
    int oversamplingFactor() const { return dsp.oversamplingFactor; }
    const UpsamplerCoefficients& upsamplerCoeffs() const { return dsp.upsamplerCoeffs; }
    const DelayBuffer& upsamplerHistory() const { return *dsp.upsamplerHistory; }
    // The buffer sits behind a pointer that a successful prepare replaces, so fetch it again
    // afterwards instead of keeping the reference.
    const DelayBuffer& dryDelay() const { return *dsp.dryDelay; }
    const BiquadBank& oldSections() const { return dsp.oldSections; }
    const BiquadBank& newSections() const { return dsp.newSections; }
    const BiquadBank& targetSections() const { return dsp.targetSections; }
    double crossfadePosition() const { return dsp.crossfadePosition; }
    double crossfadeStep() const { return dsp.crossfadeStep; }
    bool targetPending() const { return dsp.targetPending; }

    // Every filter state value of both banks, old bank first.
    std::vector<double> states() const
    {
        std::vector<double> values;
        for (const auto* bank : {&dsp.oldState, &dsp.newState})
            for (const auto& section : *bank)
                for (const auto& row : section)
                    values.insert(values.end(), std::begin(row), std::end(row));
        return values;
    }

    // True when every filter state value of both banks is zero.
    bool statesSilent() const
    {
        // Negative zero counts as silent, a NaN does not.
        for (double value : states())
            if (value != 0.0)
                return false;
        return true;
    }

private:
    const KolbrinDsp& dsp;
};

// Exact, without tolerance, so that whole section banks can be compared with EXPECT_EQ; a NaN
// coefficient makes a section differ even from itself.
inline bool operator==(const BiquadCoefficients& a, const BiquadCoefficients& b)
{
    return a.b0 == b.b0 && a.b1 == b.b1 && a.a1 == b.a1 && a.b2 == b.b2 && a.a2 == b.a2;
}

} // namespace PMA
