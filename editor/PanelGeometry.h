#pragma once

// Where everything sits on the Kolbrin editor, in its unscaled coordinates. The editor places
// its components by these numbers and the artwork tool prints the panel's marks by the same
// ones, so a knob's scale always surrounds the knob. Plain numbers, so that both can read them.
namespace PMA::PanelGeometry
{

struct Box
{
    int x, y, width, height;
};

// The box as a rectangle type with a (x, y, width, height) constructor and getX(), such as
// juce::Rectangle<int> or juce::Rectangle<float>.
template <typename Rectangle> Rectangle toRectangle(const Box& box)
{
    using Value = decltype(Rectangle().getX());
    return Rectangle(static_cast<Value>(box.x), static_cast<Value>(box.y), static_cast<Value>(box.width),
                     static_cast<Value>(box.height));
}

// A knob is placed by its centre; its filmstrip frame is a square of this size.
struct KnobPlace
{
    int centreX, centreY, size;
};

// The background picture is drawn at twice the editor's size; the editor is half its pixel
// size, with the black bottom bar below it.
constexpr int backgroundPixelWidth = 2560;
constexpr int backgroundPixelHeight = 475;
constexpr int bottomBarHeight = 29;
constexpr int editorWidth = backgroundPixelWidth / 2;
constexpr int pictureHeight = backgroundPixelHeight / 2;
constexpr int editorHeight = pictureHeight + bottomBarHeight;

// The bottom bar, laid out from the editor's width w and height h.
constexpr Box bannerButton(int /*w*/, int h)
{
    return {2, h - bottomBarHeight + 2, 171, 27};
}
constexpr Box presetSelector(int w, int h)
{
    return {w - 500, h - 28, 120, 20};
}
constexpr Box settingsButton(int w, int h)
{
    return {w - 46, h - 28, 23, 27};
}

// The controls on the picture.
constexpr Box powerSwitch{214, 88, 80, 80};
constexpr KnobPlace lowCutKnob{456, 120, 120};
constexpr KnobPlace hiCutKnob{819, 120, 120};
constexpr KnobPlace loadKnob{1024, 126, 100};

// The click area that brings the About panel to the front; the maker's badge lies inside it.
constexpr Box aboutHotspot{17, 63, 110, 114};

// The version label's top-left corner on the About picture, from the editor's width w.
constexpr int versionLabelX(int w)
{
    return w - 140;
}
constexpr int versionLabelY = 15;

} // namespace PMA::PanelGeometry
