/*
 * Finds, measures, captures and closes windows over one X connection that lasts as long as the
 * object. A window is looked up by title, and the id found is what the other calls take. Protocol
 * errors go to a counter shared by the whole process, which a capture reads before and after its
 * requests.
 */
#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace {

int x_error_count = 0;

// A window that goes away between two requests is no reason to stop.
int count_x_error(Display*, XErrorEvent*) {
    ++x_error_count;
    return 0;
}

Display* as_display(void* p) { return static_cast<Display*>(p); }

// Depth first: a child's own title is compared before its subtree, and the first match ends the
// search. Returns 0 for no match or a failed query.
Window find_in(Display* display, Window parent, const char* title) {
    Window root, up;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0) found = children[i];
            XFree(name);
        }
        // A window manager may put a client's window inside a frame of its own, so the title can
        // sit below the root's direct children.
        if (!found) found = find_in(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

XScreen::XScreen(const std::string& display_name) : display(XOpenDisplay(display_name.c_str())) {
    // Xlib keeps one error handler for the process, not one for each connection.
    XSetErrorHandler(count_x_error);
}

XScreen::~XScreen() {
    if (display) XCloseDisplay(as_display(display));
}

unsigned long XScreen::find_window(const char* title) {
    Display* d = as_display(display);
    return find_in(d, DefaultRootWindow(d), title);
}

bool XScreen::window_size(unsigned long window, int& width, int& height) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(as_display(display), window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

WindowPixels XScreen::capture(unsigned long window, int width, int height) {
    Display* d = as_display(display);
    XWindowAttributes attributes;
    // Errors counted before this point belong to earlier requests and must not fail this capture.
    const int errors = x_error_count;
    if (!XGetWindowAttributes(d, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.width < width || attributes.height < height)
        return {};
    XImage* image = XGetImage(d, window, 0, 0, width, height, AllPlanes, ZPixmap);
    // Waits until the server has handled the requests, so their errors are counted before the
    // comparison below.
    XSync(d, False);
    if (!image || x_error_count != errors) {
        if (image) XDestroyImage(image);
        return {};
    }
    // All colour bits together. Masking drops bits outside the channels; with 8-bit channels
    // 0xFFFFFF then gives 1, 0x000000 gives 0 and 0x808080 gives 2.
    const unsigned long white = image->red_mask | image->green_mask | image->blue_mask;
    WindowPixels pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y) & white;
            pixels[static_cast<size_t>(y) * width + x] = p == white ? 1 : p == 0 ? 0 : 2;
        }
    }
    XDestroyImage(image);
    return pixels;
}

// Sends the message a window manager sends for its close button; the program itself decides what
// to do with it.
void XScreen::request_close(unsigned long window) {
    Display* d = as_display(display);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &close);
    XFlush(d);
}

// Cuts off the whole client that created the window, with no chance to react as request_close
// gives.
void XScreen::kill_owner(unsigned long window) {
    Display* d = as_display(display);
    XKillClient(d, window);
    XSync(d, False);
}
