#pragma once

namespace PMA
{

class BaseProcessor;

// The only face of the signal processing that the processor sees. Parameters arrive
// by index and raw value (the choice position as a float); the processor never hands
// out its parameter objects.
class BaseDsp
{
public:
    explicit BaseDsp(BaseProcessor& owner) : processor(&owner) {}
    virtual ~BaseDsp() = default;

    BaseDsp(const BaseDsp&) = delete;
    BaseDsp& operator=(const BaseDsp&) = delete;

    virtual void prepare(double newSampleRate, int newMaxBlockSize, int newNumInputs, int newNumOutputs) = 0;

    // Kept in the interface for products that want an idle hook; nothing calls it.
    virtual void idle() {}

    virtual void setParameter(int index, float rawValue) = 0;

    virtual void process(int numSamples, const float* const* inputs, float* const* outputs) = 0;
    virtual void process(int numSamples, const double* const* inputs, double* const* outputs) = 0;
    virtual void processBypassed(int numSamples, const float* const* inputs, float* const* outputs) = 0;
    virtual void processBypassed(int numSamples, const double* const* inputs, double* const* outputs) = 0;

    virtual double getMeterValue(int /*index*/) { return 0.0; }
    virtual double getOutputParameterValue(int /*index*/) { return 0.0; }

    // Latency in samples at the base rate; read by the processor after every prepare.
    int latencySamples = 0;
    int maxBlockSize = 0;
    double sampleRate = 0.0;
    int numInputs = 0;
    int numOutputs = 0;
    BaseProcessor* processor = nullptr;
};

} // namespace PMA
