/*
 * Logs each call the processor makes to its signal processing, in order, without touching the
 * audio. Tests read the lists directly and clear them between steps.
 */
#pragma once

#include "BaseDsp.h"

#include <utility>
#include <vector>

// Stands in for the signal processing so that tests see exactly what the processor sends it.
class RecordingDsp : public PMA::BaseDsp
{
public:
    struct Prepare
    {
        double sampleRate;
        int maxBlockSize, numInputs, numOutputs;
    };

    explicit RecordingDsp(PMA::BaseProcessor& owner, int latency = 16) : PMA::BaseDsp(owner)
    {
        // Set at construction, so the processor can read the latency before it calls prepare.
        latencySamples = latency;
    }

    void prepare(double rate, int block, int ins, int outs) override
    {
        prepares.push_back({rate, block, ins, outs});
    }
    void setParameter(int index, float value) override { pushes.emplace_back(index, value); }
    void process(int n, const float* const*, float* const*) override { processed.push_back(n); }
    // Both sample types share one list, so the log tells processed blocks from bypassed ones but
    // not float from double.
    void process(int n, const double* const*, double* const*) override { processed.push_back(n); }
    void processBypassed(int n, const float* const*, float* const*) override { bypassed.push_back(n); }
    void processBypassed(int n, const double* const*, double* const*) override { bypassed.push_back(n); }

    std::vector<Prepare> prepares;
    std::vector<std::pair<int, float>> pushes;
    std::vector<int> processed, bypassed;
};
