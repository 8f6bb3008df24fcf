#ifndef MONOPANEL_TESTS_APP_X_SCREEN_H
#define MONOPANEL_TESTS_APP_X_SCREEN_H

#include <cstdint>
#include <string>
#include <vector>

// A window's pixels, row by row: 1 white, 0 black, 2 any other colour.
using WindowPixels = std::vector<uint8_t>;

// A connection to an X server, kept apart from the renderer's headers
// because Xlib claims the name Font for itself.
class XScreen {
public:
    explicit XScreen(const std::string& display_name);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool connected() const { return display != nullptr; }

    // The window with this exact title, or 0.
    unsigned long find_window(const char* title);
    bool window_size(unsigned long window, int& width, int& height);

    // The window's top-left width x height pixels; empty while it cannot be
    // read (not mapped yet, or gone).
    WindowPixels capture(unsigned long window, int width, int height);
    // The same pixels' exact colours, 3 bytes a pixel.
    std::vector<uint8_t> capture_rgb(unsigned long window, int width, int height);

    // The two names a window manager shows, both as UTF-8: WM_NAME decoded
    // from whatever encoding it was stored in, and _NET_WM_NAME as stored.
    // False while the window has no WM_NAME.
    bool window_names(unsigned long window, std::string& wm_name, std::string& net_wm_name);

    // Turns the keyboard's NumLock on or off, as its light shows it, without
    // a key press that a program would see.
    bool set_num_lock(bool on);

    // What a window manager's close button sends.
    void request_close(unsigned long window);

    // Cuts the window's owner off the server, as xkill does.
    void kill_owner(unsigned long window);

private:
    void* display;
};

#endif
