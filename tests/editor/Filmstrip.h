#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <limits>

namespace EditorTesting
{

// Decodes a resource on its own, apart from JUCE's image cache that the widgets use.
inline juce::Image decode(const void* data, int size)
{
    return juce::ImageFileFormat::loadFrom(data, (size_t)size);
}

inline juce::Image snapshot(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

// Mean absolute difference per channel (0 to 255, premultiplied) between a picture and one frame
// of a vertical filmstrip, the frame box-averaged down to the picture's size.
inline double frameDistance(const juce::Image& picture, const juce::Image& strip, int frameCount, int frame)
{
    const int w = picture.getWidth();
    const int h = picture.getHeight();
    const int frameHeight = strip.getHeight() / frameCount;
    const int sx = strip.getWidth() / w;
    const int sy = frameHeight / h;
    if (w == 0 || h == 0 || sx == 0 || sy == 0)
        return std::numeric_limits<double>::infinity();

    const juce::Image::BitmapData source(strip, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData shown(picture, juce::Image::BitmapData::readOnly);
    double total = 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            double expected[4] = {};
            for (int dy = 0; dy < sy; ++dy)
                for (int dx = 0; dx < sx; ++dx)
                {
                    const auto p =
                        source.getPixelColour(x * sx + dx, frame * frameHeight + y * sy + dy).getPixelARGB();
                    expected[0] += p.getAlpha();
                    expected[1] += p.getRed();
                    expected[2] += p.getGreen();
                    expected[3] += p.getBlue();
                }
            const auto q = shown.getPixelColour(x, y).getPixelARGB();
            const double actual[4] = {(double)q.getAlpha(), (double)q.getRed(), (double)q.getGreen(),
                                      (double)q.getBlue()};
            for (int c = 0; c < 4; ++c)
                total += std::abs(expected[c] / (sx * sy) - actual[c]);
        }
    return total / (4.0 * w * h);
}

// The frame of the strip that the picture shows, or -1 when it resembles none of them.
inline int shownFrame(const juce::Image& picture, const juce::Image& strip, int frameCount)
{
    // Resampling differs a little from a plain box average; a wrong frame differs by far more.
    constexpr double sameFrame = 6.0;
    int best = -1;
    double bestDistance = sameFrame;
    for (int frame = 0; frame < frameCount; ++frame)
    {
        const double distance = frameDistance(picture, strip, frameCount, frame);
        if (distance < bestDistance)
        {
            best = frame;
            bestDistance = distance;
        }
    }
    return best;
}

inline bool isBlank(const juce::Image& picture)
{
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (picture.getPixelAt(x, y).getAlpha() != 0)
                return false;
    return true;
}

} // namespace EditorTesting
