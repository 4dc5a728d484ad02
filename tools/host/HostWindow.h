#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace PMA
{

// Xlib must be told about threads before anything else opens a display, and a bare X server
// without a window manager answers some of a plug-in's requests with errors that Xlib's default
// handler would end the process for. Call once, first thing, before loading a plug-in with an
// editor.
void prepareXlibForPlugins();

// A top-level X window of the host's into which a plug-in opens its editor (effEditOpen takes
// its id), with the few things a test host needs: a screenshot and a synthetic click.
class HostWindow
{
public:
    // Null when there is no X display to open.
    static std::unique_ptr<HostWindow> open(int width, int height, const std::string& title,
                                            std::string& error);
    ~HostWindow();

    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    Window id() const { return window; }
    int width() const { return windowWidth; }
    int height() const { return windowHeight; }

    // Handles the events the server sent this window, so it never blocks the server.
    void drainEvents();
    // A left click at a point of the window, delivered to the plug-in's window beneath it.
    void click(int x, int y);
    // The window's content, its children included, written as a PNG file.
    bool saveScreenshot(const std::string& pngPath, std::string& error);

private:
    HostWindow() = default;

    ::Display* display = nullptr;
    Window window = 0;
    int windowWidth = 0;
    int windowHeight = 0;
};

} // namespace PMA
