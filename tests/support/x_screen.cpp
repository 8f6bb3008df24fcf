/*
 * Looks at and acts on other programs' windows through an X connection: finding them by title,
 * reading names, size and pixels, setting Num Lock, and closing them. Windows belong to other
 * clients and can vanish between two requests, so X errors are counted instead of ending the
 * process, and grab uses that count to discard doubtful images. Both capture methods get their
 * pixels from grab and return an empty vector when it has none.
 */
#include "x_screen.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstring>

namespace {

int x_error_count = 0;

// A window that goes away between two requests is no reason to stop.
int count_x_error(Display*, XErrorEvent*) {
    // Xlib's default handler would exit the process; Xlib ignores the value returned here.
    ++x_error_count;
    return 0;
}

Display* as_display(void* p) { return static_cast<Display*>(p); }

// Searches depth first, testing a child's own name before its descendants, and returns the first
// exact match. A window that disappears during the walk just yields 0 for its branch.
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
        if (!found) found = find_in(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

// The window's top-left width x height pixels, or null while they cannot be
// read (not mapped yet, or gone). The caller destroys the image.
XImage* grab(Display* d, Window window, int width, int height) {
    XWindowAttributes attributes;
    // Taken before the requests, so that an error from any of them shows as a changed count.
    const int errors = x_error_count;
    // XGetImage raises an error for a window that is not viewable or an area reaching outside it,
    // so both are ruled out first.
    if (!XGetWindowAttributes(d, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.width < width || attributes.height < height)
        return nullptr;
    XImage* image = XGetImage(d, window, 0, 0, width, height, AllPlanes, ZPixmap);
    // Has the server's pending errors delivered before the count is compared.
    XSync(d, False);
    if (image && x_error_count != errors) {
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

// The byte of a channel from its mask, whatever the visual's layout.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    // An empty mask has no set bit, and the loop below would never find one.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    // The channel's largest value, used to scale to 0..255. For mask 0xF800 the shift is 11 and
    // top is 31, so a channel value of 16 gives 16 * 255 / 31 = 131.
    const unsigned long top = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

}  // namespace

// The connection is null when the display cannot be opened; the destructor allows for that, while
// the other methods need an open one. The error handler is shared by the whole process, not tied
// to this connection.
XScreen::XScreen(const std::string& display_name) : display(XOpenDisplay(display_name.c_str())) {
    XSetErrorHandler(count_x_error);
}

XScreen::~XScreen() {
    if (display) XCloseDisplay(as_display(display));
}

unsigned long XScreen::find_window(const char* title) {
    Display* d = as_display(display);
    return find_in(d, DefaultRootWindow(d), title);
}

// Returns false only when WM_NAME cannot be read. A missing _NET_WM_NAME leaves net_wm_name empty
// and still returns true.
bool XScreen::window_names(unsigned long window, std::string& wm_name, std::string& net_wm_name) {
    Display* d = as_display(display);
    wm_name.clear();
    net_wm_name.clear();
    XTextProperty property;
    if (!XGetWMName(d, window, &property)) return false;
    char** list = nullptr;
    int count = 0;
    // Positive results count characters that could not be converted and still come with a list;
    // only negative ones are failures.
    if (Xutf8TextPropertyToTextList(d, &property, &list, &count) >= Success && count > 0)
        wm_name = list[0];
    if (list) XFreeStringList(list);
    XFree(property.value);

    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    // The length is in 32-bit units, so up to 4096 bytes of the title are read.
    if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(d, "UTF8_STRING", False), &type, &format, &items, &left,
                           &data) == Success &&
        data) {
        if (format == 8) net_wm_name.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    return true;
}

bool XScreen::set_num_lock(bool on) {
    Display* d = as_display(display);
    // Num Lock has no fixed modifier bit, so the map is searched for its key. Unused map slots
    // hold 0, which is why a keycode of 0 must not be matched. Found under modifier 4, it gives
    // the mask 1 << 4 = 16.
    const KeyCode num_lock = XKeysymToKeycode(d, XK_Num_Lock);
    unsigned mask = 0;
    if (XModifierKeymap* map = XGetModifierMapping(d)) {
        for (int modifier = 0; modifier < 8; ++modifier)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (num_lock != 0 &&
                    map->modifiermap[modifier * map->max_keypermod + k] == num_lock)
                    mask = 1u << modifier;
        XFreeModifiermap(map);
    }
    if (mask == 0) return false;
    // Only the bits in mask are affected, so other locks such as Caps Lock keep their state. The
    // result tells whether the request was sent, not that the state was read back.
    const bool locked = XkbLockModifiers(d, XkbUseCoreKbd, mask, on ? mask : 0);
    XSync(d, False);
    return locked;
}

bool XScreen::window_size(unsigned long window, int& width, int& height) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(as_display(display), window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

// Pixels become 1 for white, 0 for black and 2 for any other colour, so an unexpected shade is not
// mistaken for either.
WindowPixels XScreen::capture(unsigned long window, int width, int height) {
    XImage* image = grab(as_display(display), window, width, height);
    if (!image) return {};
    const unsigned long white = image->red_mask | image->green_mask | image->blue_mask;
    WindowPixels pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Drops bits outside the three colour masks, which could otherwise spoil the
            // comparison with white or black.
            const unsigned long p = XGetPixel(image, x, y) & white;
            pixels[static_cast<size_t>(y) * width + x] = p == white ? 1 : p == 0 ? 0 : 2;
        }
    }
    XDestroyImage(image);
    return pixels;
}

std::vector<uint8_t> XScreen::capture_rgb(unsigned long window, int width, int height) {
    XImage* image = grab(as_display(display), window, width, height);
    if (!image) return {};
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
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
    return rgb;
}

// Sends the message a window manager sends when the user closes a window, so the program can shut
// down in its own way.
void XScreen::request_close(unsigned long window) {
    Display* d = as_display(display);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(d, window, False, NoEventMask, &close);
    // Only pushes the request out; the window may still exist on return.
    XFlush(d);
}

// Has the server cut the connection of the client that created the window, giving it no chance to
// answer. XSync makes sure the server has handled the request before this returns.
void XScreen::kill_owner(unsigned long window) {
    Display* d = as_display(display);
    XKillClient(d, window);
    XSync(d, False);
}
