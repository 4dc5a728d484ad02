#pragma once

#include "KolbrinDsp.h"

#include <algorithm>
#include <vector>

namespace PMA::test
{

using Channels = std::vector<std::vector<double>>;

// Runs `input` through `dsp` in blocks of `blockSize`, in place, in the given precision.
template <typename Sample>
Channels run(KolbrinDsp& dsp, const Channels& input, std::size_t blockSize, bool bypassed = false)
{
    std::vector<std::vector<Sample>> buffer(input.size());
    for (std::size_t ch = 0; ch < input.size(); ++ch)
        buffer[ch].assign(input[ch].begin(), input[ch].end());

    const std::size_t length = input.empty() ? 0 : input[0].size();
    std::vector<Sample*> pointers(input.size());
    for (std::size_t start = 0; start < length; start += blockSize)
    {
        const std::size_t count = std::min(blockSize, length - start);
        for (std::size_t ch = 0; ch < input.size(); ++ch)
            pointers[ch] = buffer[ch].data() + start;
        if (bypassed)
            dsp.processBypassed(static_cast<int>(count), pointers.data(), pointers.data());
        else
            dsp.process(static_cast<int>(count), pointers.data(), pointers.data());
    }

    Channels output(input.size());
    for (std::size_t ch = 0; ch < input.size(); ++ch)
        output[ch].assign(buffer[ch].begin(), buffer[ch].end());
    return output;
}

// The input of 16 samples earlier, as the dry path delivers it.
inline double delayed(const std::vector<double>& signal, std::size_t n)
{
    return n < 16 ? 0.0 : signal[n - 16];
}

} // namespace PMA::test
