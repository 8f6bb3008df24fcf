/*
 * Reads the top-left width x height pixels of an X11 window as RGB bytes, over a connection opened
 * and closed within the call. A window that is not viewable or is smaller than asked gives an
 * empty result. Each pixel is split by the image's own channel masks.
 */
#include "x_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Xlib's default handler ends the process on a protocol error; with this one a failed request
// shows in its return value.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// The byte of a channel from its mask, whatever the visual's layout.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    // A zero mask has no set bit for the loop below to stop at.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long top = mask >> shift;
    // Scales to 0..255: mask 0xF800 gives shift 11 and top 31, so a field of 16 becomes 16 * 255 /
    // 31 = 131.
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

}  // namespace

std::vector<uint8_t> capture_rgb(const std::string& display_name, unsigned long window, int width,
                                 int height) {
    Display* display = XOpenDisplay(display_name.c_str());
    if (!display) return {};
    XSetErrorHandler(ignore_x_error);
    std::vector<uint8_t> rgb;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
        attributes.width >= width && attributes.height >= height) {
        XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
        XSync(display, False);
        if (image) {
            rgb.resize(static_cast<size_t>(width) * height * 3);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const unsigned long p = XGetPixel(image, x, y);
                    uint8_t* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                    out[0] = channel(p, image->red_mask);
                    out[1] = channel(p, image->green_mask);
                    out[2] = channel(p, image->blue_mask);
                }
            }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return rgb;
}
