// The editor inside a host window on Windows: the host creates a top-level window, asks the
// effect for its editor's size, opens the editor in it, lets it paint, and closes it again.
// A picture of the open editor is written beside the test for people to look at.

#include "HostedEffect.h"

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using PMA::HostedEffect;

// The environment variable wins over the path compiled in, and an empty value counts as unset.
std::string pluginPath()
{
    if (const char* path = std::getenv("KOLBRIN_PLUGIN"); path != nullptr && *path != '\0')
        return path;
    return KOLBRIN_PLUGIN_PATH;
}

// A plain top-level window standing in for the host's editor frame.
class HostWindow
{
public:
    HostWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KolbrinTestHostWindow";
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        RegisterClassW(&windowClass); // fails harmlessly when already registered

        // The 1400 by 400 frame leaves room for the 1280 by 266 editor, since a parent window
        // clips its children. A failed creation leaves the handle null, which SetUp checks.
        handle = CreateWindowExW(0, windowClass.lpszClassName, L"Kolbrin", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 0, 0, 1400, 400, nullptr, nullptr, windowClass.hInstance, nullptr);
    }

    ~HostWindow()
    {
        if (handle != nullptr)
            DestroyWindow(handle);
    }

    // The destructor destroys the window, so a copy would destroy the same handle a second time.
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND handle = nullptr;
};

// Runs the host's side of the message loop for a while: Windows messages and effEditIdle.
void pump(HostedEffect& effect, std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
    {
        MSG message;
        // The null window filter takes messages for every window of this thread, the editor's
        // children included. The queue is drained before each idle call, and the short sleep keeps
        // the loop from spinning.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        effect.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// EnumChildWindows passes the vector's address through the LPARAM, and returning TRUE keeps the
// enumeration going.
BOOL CALLBACK collectChild(HWND child, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// The enumeration finishes before the call returns, so handing it a local vector is sound. It also
// descends into children of children, so an empty result means nothing is left below the parent.
std::vector<HWND> childWindows(HWND parent)
{
    std::vector<HWND> children;
    EnumChildWindows(parent, collectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

struct Size
{
    int width = 0;
    int height = 0;
};

// The effect fills in a pointer to a rectangle, hence the address of a pointer. A refused call or
// a null pointer gives 0 by 0, which fails the size checks in the test.
Size editorRect(HostedEffect& effect)
{
    Vst2::ERect* rect = nullptr;
    if (effect.dispatch(Vst2::effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr)
        return {};
    return {rect->right - rect->left, rect->bottom - rect->top};
}

// The client area leaves out borders and title bar, so it can be compared with the size the editor
// announces.
Size clientSize(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// What a window shows, as 32-bit BGRX pixels, top row first.
std::vector<std::uint32_t> capture(HWND window, Size size)
{
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.width;
    // A negative height makes the bitmap top-down; a positive one would put the bottom row first.
    info.bmiHeader.biHeight = -size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.width, size.height, source, 0, 0, SRCCOPY);
    // GDI may batch drawing calls, so the copy has to be flushed before the bitmap's memory is
    // read directly.
    GdiFlush();

    const auto* first = static_cast<const std::uint32_t*>(bits);
    // The pixels are copied out here because deleting the bitmap frees the memory that bits points
    // to. Rows of 32-bit pixels need no padding, so width times height covers them exactly.
    std::vector<std::uint32_t> pixels(first, first + static_cast<size_t>(size.width) * size.height);

    // A bitmap must not be deleted while it is selected into a device context, so the previous
    // object goes back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return pixels;
}

void writeBmp(const std::string& path, Size size, const std::vector<std::uint32_t>& pixels)
{
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = size.width;
    header.biHeight = -size.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const auto dataBytes = static_cast<DWORD>(pixels.size() * sizeof(std::uint32_t));
    file.bfType = 0x4d42;
    // The pixels follow the two headers directly, at 14 + 40 = 54 bytes. A 1280 by 266 picture has
    // 1361920 bytes of pixels, which makes a file of 1361974 bytes.
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + dataBytes;

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(reinterpret_cast<const char*>(pixels.data()), dataBytes);
}

// Gives each test a freshly loaded effect and a host window of its own. A failed assertion in
// SetUp keeps the test body from running, so the bodies use both without checking them again.
class EditorWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        effect = HostedEffect::load(pluginPath(), error);
        ASSERT_NE(effect, nullptr) << pluginPath() << ": " << error;
        ASSERT_NE(host.handle, nullptr);
    }

    // Releases the effect while the host window still exists; the window goes later, with the
    // fixture's members.
    void TearDown() override { effect.reset(); }

    HostWindow host;
    std::unique_ptr<HostedEffect> effect;
};

TEST_F(EditorWindow, OpensAt1280By266AndPaintsItsPicture)
{
    const Size announced = editorRect(*effect);
    EXPECT_EQ(announced.width, 1280);
    EXPECT_EQ(announced.height, 266);

    ASSERT_NE(effect->dispatch(Vst2::effEditOpen, 0, 0, host.handle), 0);
    // The editor creates and paints its windows through messages and idle calls, so the loop has
    // to run before anything is measured or captured.
    pump(*effect, std::chrono::milliseconds(1500));

    const auto children = childWindows(host.handle);
    ASSERT_FALSE(children.empty()) << "the editor put no window into the host's";
    const HWND editor = children.front();
    const Size shown = clientSize(editor);
    EXPECT_EQ(shown.width, 1280);
    EXPECT_EQ(shown.height, 266);

    const auto pixels = capture(editor, shown);
    // The picture is written before the colour check, so it is there to look at when that check
    // fails.
    writeBmp(KOLBRIN_SCREENSHOT_PATH, shown, pixels);
    // A drawn panel has many colours; an unpainted window has one or two.
    const std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
    EXPECT_GT(colours.size(), 64u) << "see " << KOLBRIN_SCREENSHOT_PATH;

    effect->dispatch(Vst2::effEditClose);
    // Gives the close time to take effect before the old handle is tested.
    pump(*effect, std::chrono::milliseconds(200));
    EXPECT_FALSE(IsWindow(editor)) << "closing the editor must remove its window";
}

TEST_F(EditorWindow, OpensAgainAfterClosing)
{
    // All rounds use the same effect and host window, so anything an earlier round leaves behind
    // would show in a later one. Each round ends by requiring that no child window remains.
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_NE(effect->dispatch(Vst2::effEditOpen, 0, 0, host.handle), 0) << "round " << round;
        pump(*effect, std::chrono::milliseconds(300));
        const auto children = childWindows(host.handle);
        ASSERT_FALSE(children.empty()) << "round " << round;
        EXPECT_EQ(clientSize(children.front()).width, 1280) << "round " << round;
        effect->dispatch(Vst2::effEditClose);
        pump(*effect, std::chrono::milliseconds(100));
        EXPECT_TRUE(childWindows(host.handle).empty()) << "round " << round;
    }
}

} // namespace
