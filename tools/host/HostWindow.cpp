/*
 * Provides an X11 window that a plug-in's editor can be placed in, with a simulated click and a
 * PNG screenshot for checking it. Each window has its own display connection, opened with it and
 * closed by its destructor. prepareXlibForPlugins sets up Xlib for the whole process and must run
 * before a window is opened.
 */
#include "HostWindow.h"

#include <X11/Xutil.h>
#include <juce_graphics/juce_graphics.h>

namespace PMA
{

namespace
{
// Xlib's default handler ends the process on an X error. With this one the failing request just
// has no effect and the host runs on.
int ignoreXError(::Display*, XErrorEvent*)
{
    return 0;
}

// Position of the lowest set bit and width of a colour mask of the visual.
void maskShape(unsigned long mask, int& shift, int& bits)
{
    shift = 0;
    bits = 0;
    // The test for zero keeps an empty mask from looping for ever. The mask 0xff00 gives a shift
    // of 8 and 8 bits.
    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    while ((mask & 1) != 0)
    {
        mask >>= 1;
        ++bits;
    }
}

// Stretches a colour part to 0 to 255 whatever its width: with mask 0xf800 the five-bit value 31
// becomes 255 and 16 becomes 131. An empty mask gives 0, which also avoids a division by zero.
juce::uint8 channel(unsigned long pixel, unsigned long mask)
{
    int shift = 0, bits = 0;
    maskShape(mask, shift, bits);
    if (bits == 0)
        return 0;
    const unsigned long value = (pixel & mask) >> shift;
    return (juce::uint8)((value * 255) / ((1ul << bits) - 1));
}
} // namespace

void prepareXlibForPlugins()
{
    XInitThreads();
    XSetErrorHandler(ignoreXError);
}

std::unique_ptr<HostWindow> HostWindow::open(int width, int height, const std::string& title,
                                             std::string& error)
{
    if (width <= 0 || height <= 0)
    {
        error = "the editor has no size";
        return nullptr;
    }

    // Owned from the start, so the early return below cleans up through the destructor, which
    // copes with a display that was never opened.
    std::unique_ptr<HostWindow> host(new HostWindow());
    host->display = XOpenDisplay(nullptr);
    if (host->display == nullptr)
    {
        error = "cannot open the X display (is DISPLAY set?)";
        return nullptr;
    }

    const int screen = DefaultScreen(host->display);
    host->window = XCreateSimpleWindow(host->display, RootWindow(host->display, screen), 0, 0,
                                       (unsigned)width, (unsigned)height, 0,
                                       BlackPixel(host->display, screen), BlackPixel(host->display, screen));
    host->windowWidth = width;
    host->windowHeight = height;
    XStoreName(host->display, host->window, title.c_str());
    // Selected before mapping, since otherwise the MapNotify event that the loop below waits for
    // would not be delivered.
    XSelectInput(host->display, host->window, StructureNotifyMask);
    XMapRaised(host->display, host->window);

    // Wait until the window is on screen, so the plug-in's child becomes visible at once.
    for (;;)
    {
        XEvent event;
        XNextEvent(host->display, &event);
        if (event.type == MapNotify && event.xmap.window == host->window)
            break;
    }
    return host;
}

HostWindow::~HostWindow()
{
    if (display == nullptr)
        return;
    // Destroying the window needs the connection, so the display is closed last.
    if (window != 0)
        XDestroyWindow(display, window);
    XCloseDisplay(display);
}

void HostWindow::drainEvents()
{
    // XPending does not block, so this returns once the queue is empty. The events are read only
    // to be dropped.
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
    }
}

void HostWindow::click(int x, int y)
{
    // The deepest window under the point is the one whose owner takes the click.
    Window target = window;
    int targetX = x, targetY = y;
    for (;;)
    {
        Window child = 0, unused = 0;
        int childX = 0, childY = 0;
        // With the same window as source and target, this call only finds the child that contains
        // the point. The next call then converts the point: for a borderless child at (10, 20),
        // (72, 120) becomes (62, 100).
        XTranslateCoordinates(display, target, target, targetX, targetY, &childX, &childY, &child);
        if (child == 0)
            break;
        XTranslateCoordinates(display, target, child, targetX, targetY, &childX, &childY, &unused);
        target = child;
        targetX = childX;
        targetY = childY;
    }

    int rootX = 0, rootY = 0;
    Window unused = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &unused);

    for (int type : {ButtonPress, ButtonRelease})
    {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = display;
        event.xbutton.window = target;
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.time = CurrentTime;
        event.xbutton.x = targetX;
        event.xbutton.y = targetY;
        event.xbutton.x_root = rootX;
        event.xbutton.y_root = rootY;
        event.xbutton.button = Button1;
        // The state describes the buttons just before the event, so button 1 counts as held only
        // for the release.
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        event.xbutton.same_screen = True;
        XSendEvent(display, target, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }
    // XSendEvent only queues its request; the flush sends both events to the server now.
    XFlush(display);
}

bool HostWindow::saveScreenshot(const std::string& pngPath, std::string& error)
{
    // The picture includes the visible parts of child windows, which is how the editor gets into
    // it. A refused request comes back as null, because the error handler does not end the
    // process.
    XImage* shot =
        XGetImage(display, window, 0, 0, (unsigned)windowWidth, (unsigned)windowHeight, AllPlanes, ZPixmap);
    if (shot == nullptr)
    {
        error = "cannot read the window's pixels";
        return false;
    }

    juce::Image picture(juce::Image::RGB, windowWidth, windowHeight, false);
    {
        // The inner block ends this access to the pixels before the picture is encoded.
        juce::Image::BitmapData pixels(picture, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < windowHeight; ++y)
            for (int x = 0; x < windowWidth; ++x)
            {
                const unsigned long pixel = XGetPixel(shot, x, y);
                pixels.setPixelColour(x, y,
                                      juce::Colour(channel(pixel, shot->red_mask),
                                                   channel(pixel, shot->green_mask),
                                                   channel(pixel, shot->blue_mask)));
            }
    }
    XDestroyImage(shot);

    // A relative path starts at the working directory, while an absolute one is taken as it is.
    const juce::File file(juce::File::getCurrentWorkingDirectory().getChildFile(pngPath));
    file.getParentDirectory().createDirectory();
    // FileOutputStream appends to an existing file, so an old picture has to be removed first.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream(picture, stream))
    {
        error = "cannot write " + pngPath;
        return false;
    }
    return true;
}

} // namespace PMA
