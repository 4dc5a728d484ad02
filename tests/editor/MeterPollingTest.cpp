#include "BaseDsp.h"
#include "EditorFixture.h"

#include <limits>
#include <map>

using namespace EditorTesting;

namespace
{
// Signal processing that reports whatever meter values the test sets.
class MeterDsp : public PMA::BaseDsp
{
public:
    using PMA::BaseDsp::BaseDsp;
    void prepare(double, int, int, int) override {}
    void setParameter(int, float) override {}
    void process(int, const float* const*, float* const*) override {}
    void process(int, const double* const*, double* const*) override {}
    void processBypassed(int, const float* const*, float* const*) override {}
    void processBypassed(int, const double* const*, double* const*) override {}
    // Reading an index that no test has set inserts it with 0.0, so unset meters report silence
    // instead of failing.
    double getMeterValue(int index) override { return values[index]; }

    std::map<int, double> values;
};

// Starts at -1.0, a value that no case sends, so a meter that was not updated is noticed. The
// counter is held by reference and must outlive the meter.
struct CountingMeter : PMA::Meter
{
    explicit CountingMeter(int& destructions) : destroyed(destructions) {}
    ~CountingMeter() override { ++destroyed; }
    void setValue(double newValue) override { shown = newValue; }
    double shown = -1.0;
    int& destroyed;
};

struct CountingLamp : PMA::Lamp
{
    explicit CountingLamp(int& destructions) : destroyed(destructions) {}
    ~CountingLamp() override { ++destroyed; }
    int& destroyed;
};
} // namespace

class MeterPolling : public EditorTest
{
protected:
    void SetUp() override
    {
        auto meterDsp = std::make_unique<MeterDsp>(processor);
        dsp = meterDsp.get();
        processor.dsp = std::move(meterDsp);
        EditorTest::SetUp();
    }

    MeterDsp* dsp = nullptr;
    int destroyed = 0;
};

TEST_F(MeterPolling, MetersShowTheValueAndLampsLightFromOne)
{
    auto* meter = new CountingMeter(destroyed);
    auto* lamp = new CountingLamp(destroyed);
    editor->meters.set(7, meter);
    editor->lamps.set(3, lamp);

    // Meters get the value unchanged, even -3.0. Lamps switch at 1.0 inclusive: 0.999 stays dark,
    // 1.0 lights, and NaN stays dark.
    const struct
    {
        double meterValue, lampValue;
        bool lit;
    } cases[] = {{0.25, 0.999, false},
                 {-3.0, 1.0, true},
                 {1.0, 2.5, true},
                 {0.0, std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& c : cases)
    {
        dsp->values[7] = c.meterValue;
        dsp->values[3] = c.lampValue;
        editor->timerCallback();
        EXPECT_EQ(meter->shown, c.meterValue);
        EXPECT_EQ(lamp->lit, c.lit) << c.lampValue;
    }
}

// Two meters and one lamp give three destructions. A widget that leaked or was deleted twice would
// change the count.
TEST_F(MeterPolling, TheEditorDeletesItsMetersAndLamps)
{
    editor->meters.set(0, new CountingMeter(destroyed));
    editor->meters.set(1, new CountingMeter(destroyed));
    editor->lamps.set(0, new CountingLamp(destroyed));
    closeEditor();
    EXPECT_EQ(destroyed, 3);
}
