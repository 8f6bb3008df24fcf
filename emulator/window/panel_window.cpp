#include <chrono>
#include <cmath>
#include <cstdio>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include "emulator/run/glass_status.h"
#include "emulator/run/panel_loop.h"
#include "emulator/run/panel_run.h"
#include "emulator/run/window_loop.h"
#include "emulator/terminal/output_queue.h"
#include "emulator/terminal/process_guards.h"
#include "emulator/terminal/terminal.h"
#include "emulator/window/display_probe.h"
#include "emulator/window/panel_window.h"
#include "emulator/window/x_window_state.h"

namespace monopanel {

namespace {

// Shift, Control, Alt and System arrive as flags of the key they go with.
bool is_modifier(sf::Keyboard::Key code) {
    using K = sf::Keyboard;
    return code == K::LShift || code == K::RShift || code == K::LControl || code == K::RControl ||
           code == K::LAlt || code == K::RAlt || code == K::LSystem || code == K::RSystem;
}

// The keypad's digits with NumLock on; with it off, its arrows (8 up, 2
// down, 4 left, 6 right) and, for its other keys, no key of the panel's.
PanelKey::Code keypad_navigation(int digit) {
    using C = PanelKey::Code;
    switch (digit) {
        case 8: return C::up;
        case 2: return C::down;
        case 4: return C::left;
        case 6: return C::right;
        default: return C::other;
    }
}

PanelKey key_from(const sf::Event::KeyEvent& event, bool num_lock_on) {
    PanelKey key;
    key.shift = event.shift;
    key.control = event.control;
    key.alt = event.alt;
    using K = sf::Keyboard;
    using C = PanelKey::Code;
    const int code = event.code;
    if (code >= K::A && code <= K::Z) {
        key.code = C::letter;
        key.character = static_cast<char>('a' + (code - K::A));
    } else if (code >= K::Num0 && code <= K::Num9) {
        key.code = C::digit;
        key.character = static_cast<char>('0' + (code - K::Num0));
    } else if (code >= K::Numpad0 && code <= K::Numpad9) {
        if (num_lock_on) {
            key.code = C::digit;
            key.character = static_cast<char>('0' + (code - K::Numpad0));
        } else {
            key.code = keypad_navigation(code - K::Numpad0);
        }
    } else if (code >= K::F1 && code <= K::F12) {
        key.code = C::function;
        key.function = 1 + (code - K::F1);
    } else {
        switch (event.code) {
            case K::Space:
                key.code = C::space;
                key.character = ' ';
                break;
            case K::Left: key.code = C::left; break;
            case K::Right: key.code = C::right; break;
            case K::Up: key.code = C::up; break;
            case K::Down: key.code = C::down; break;
            case K::Enter: key.code = C::enter; break;
            case K::Escape: key.code = C::escape; break;
            case K::BackSpace: key.code = C::backspace; break;
            case K::Tab: key.code = C::tab; break;
            default: break;
        }
    }
    return key;
}

// Whole milliseconds of a steady clock since the window opened. Each pass is
// given the difference of two readings, so no fraction of a millisecond is
// lost between passes and ticks keep to the period.
class PassClock {
public:
    int elapsed_ms() {
        const long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
        const long passed = now - previous;
        previous = now;
        return static_cast<int>(passed);
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    long previous = 0;
};

// The pointer's window position in panel pixels, for a window of any size.
PanelPointer pointer_at(PanelPointer::Action action, int x, int y, const sf::Vector2u& size,
                        const PanelScreen& screen) {
    PanelPointer pointer;
    pointer.action = action;
    // Rounded down, so that a position left of or above the window is negative.
    const auto panel = [](int at, unsigned window_size, int panel_size) {
        if (window_size == 0) return at;
        return static_cast<int>(std::floor(static_cast<double>(at) * panel_size / window_size));
    };
    // The window shows the view upright, in the coordinates compose draws with.
    pointer.x = panel(x, size.x, view_width(screen));
    pointer.y = panel(y, size.y, view_height(screen));
    return pointer;
}

}  // namespace

int run_in_window(const PanelOptions& options, const PanelScreen& screen, FrameOutputs& outputs,
                  RunInput& input) {
    report_broken_pipes_as_errors();
    // A --input file stands in for the terminal, which is then left alone.
    const bool own_terminal = input.line_fd == STDIN_FILENO && !input.line_is_file;
    // Given back however this function is left: a normal return, an
    // exception from one of the screen's callbacks, exit() from one (the
    // exit hook), or a signal (the handlers).
    TerminalSession terminal(own_terminal);

    std::string reason;
    if (!display_reachable(reason)) {
        std::fprintf(stderr, "%s: %s\n", options.program.c_str(), reason.c_str());
        return 1;
    }
    exit_cleanly_when_display_lost(options.program);

    int status = 0;
    {
        OutputQueue output;
        const unsigned width = static_cast<unsigned>(view_width(screen) * options.look.scale);
        // --status with a controller's glass: a strip of text below the panel.
        const bool status_strip = options.status && options.panel != "ideal";
        const unsigned strip_height = status_strip ? glass_status_height : 0;
        const unsigned height = static_cast<unsigned>(
            (view_height(screen) + static_cast<int>(strip_height)) * options.look.scale);
        std::unique_ptr<sf::RenderWindow> window;
        {
            DisplayOpeningGuard opening(options.program);
            // Checked before anything of that size is made.
            const unsigned largest = sf::Texture::getMaximumSize();
            if (width > largest || height > largest) {
                std::fprintf(stderr,
                             "%s: cannot show a window of %u x %u pixels (the largest is %u)\n",
                             options.program.c_str(), width, height, largest);
                return 1;
            }
            // Titles are UTF-8, whatever the locale says.
            window = std::make_unique<sf::RenderWindow>(
                sf::VideoMode(width, height, 32),
                sf::String::fromUtf8(screen.title.begin(), screen.title.end()), sf::Style::Default,
                sf::ContextSettings(0, 0, 0, 1, 1, 0, false));
        }
        XWindowState x_state(window->getSystemHandle());
        x_state.set_title(screen.title);
        // The texture holds the panel's own pixels and the sprite scales them
        // up without smoothing: a tick converts and uploads scale x scale
        // times fewer pixels than the window shows.
        PanelLook unscaled = options.look;
        unscaled.scale = 1;
        const unsigned panel_width = static_cast<unsigned>(view_width(screen));
        const unsigned panel_height = static_cast<unsigned>(view_height(screen));
        std::vector<uint8_t> rgba_pixels(static_cast<size_t>(panel_width) * panel_height * 4, 0);
        sf::Texture texture;
        if (window->isOpen() && !texture.create(panel_width, panel_height)) {
            // Too large a panel or scale for the graphics driver.
            std::fprintf(stderr, "%s: cannot show a window of %u x %u pixels (the largest is %u)\n",
                         options.program.c_str(), width, height, sf::Texture::getMaximumSize());
            window->close();
            status = 1;
        }
        texture.setSmooth(false);
        // Until the first tick the panel shows its clear colour, as a panel
        // cleared at power-up does.
        const PanelColor ground = options.look.theme.clear;
        for (size_t i = 0; i < rgba_pixels.size(); i += 4) {
            rgba_pixels[i] = ground.r;
            rgba_pixels[i + 1] = ground.g;
            rgba_pixels[i + 2] = ground.b;
            rgba_pixels[i + 3] = 0xFF;
        }
        texture.update(rgba_pixels.data());
        sf::Sprite sprite(texture);
        sprite.setScale(static_cast<float>(options.look.scale),
                        static_cast<float>(options.look.scale));
        sf::Texture strip_texture;
        std::vector<uint8_t> strip_bits(glass_status_width * glass_status_height / 8);
        std::vector<uint8_t> strip_rgba(glass_status_width * glass_status_height * 4);
        std::string strip_shown;
        sf::Sprite strip_sprite;
        if (status_strip && strip_texture.create(glass_status_width, glass_status_height)) {
            strip_sprite.setTexture(strip_texture, true);
            strip_sprite.setScale(static_cast<float>(options.look.scale),
                                  static_cast<float>(options.look.scale));
            strip_sprite.setPosition(0.0f, static_cast<float>(panel_height * options.look.scale));
        }
        outputs.write_in_background();
        WindowLoop loop(options, screen, outputs, output.stream());
        loop.panel_loop().set_script(&input.script);
        // Without the terminal line every poll only paces the loop.
        TerminalInput line(input.line_fd);
        PassClock clock;
        bool pointer_down = false;

        while (window->isOpen()) {
            bool exposed = x_state.take_exposed();
            sf::Event event;
            while (window->pollEvent(event)) {
                switch (event.type) {
                    case sf::Event::Closed: window->close(); break;
                    case sf::Event::Resized:
                    case sf::Event::GainedFocus: exposed = true; break;
                    case sf::Event::KeyPressed:
                        if (screen.on_key && !is_modifier(event.key.code))
                            screen.on_key(key_from(event.key, x_state.num_lock_on()));
                        break;
                    case sf::Event::MouseButtonPressed:
                    case sf::Event::MouseButtonReleased: {
                        if (event.mouseButton.button != sf::Mouse::Left) break;
                        const bool press = event.type == sf::Event::MouseButtonPressed;
                        if (press == pointer_down) break;
                        pointer_down = press;
                        if (screen.on_pointer)
                            screen.on_pointer(pointer_at(
                                press ? PanelPointer::Action::press : PanelPointer::Action::release,
                                event.mouseButton.x, event.mouseButton.y, window->getSize(),
                                screen));
                        break;
                    }
                    case sf::Event::MouseMoved:
                        if (pointer_down && screen.on_pointer)
                            screen.on_pointer(pointer_at(PanelPointer::Action::move,
                                                         event.mouseMove.x, event.mouseMove.y,
                                                         window->getSize(), screen));
                        break;
                    default: break;
                }
            }
            if (!window->isOpen()) break;

            int byte = PanelLoop::no_input;
            char c;
            if (line.poll(c)) byte = static_cast<unsigned char>(c);
            if (own_terminal) terminal_keep_mode();

            WindowPass pass = loop.pass(clock.elapsed_ms(), byte, exposed);
            output.flush();
            if (pass.new_frame) {
                const std::vector<uint8_t>& shades = loop.glass_shades();
                if (shades.empty()) {
                    convert_to_rgba(loop.frame(), view_width(screen), view_height(screen), unscaled,
                                    rgba_pixels.data());
                } else {
                    // A controller's glass in shades from paper (the clear
                    // colour) to ink (the set colour), ghosts between.
                    const PanelColor paper = options.look.theme.clear, ink = options.look.theme.set;
                    const auto mix = [](uint8_t a, uint8_t b, int d) {
                        return static_cast<uint8_t>(a + (b - a) * d / 255);
                    };
                    for (size_t i = 0; i < shades.size(); ++i) {
                        rgba_pixels[4 * i] = mix(paper.r, ink.r, shades[i]);
                        rgba_pixels[4 * i + 1] = mix(paper.g, ink.g, shades[i]);
                        rgba_pixels[4 * i + 2] = mix(paper.b, ink.b, shades[i]);
                        rgba_pixels[4 * i + 3] = 0xFF;
                    }
                }
                texture.update(rgba_pixels.data());
            }
            if (status_strip && loop.glass_panel()) {
                const GlassStatus& glass_status = loop.glass_panel()->status();
                const std::string text =
                    glass_status_line(glass_status) + "\n" + glass_status.warning;
                if (text != strip_shown) {
                    strip_shown = text;
                    draw_glass_status(glass_status, strip_bits.data());
                    convert_to_rgba(strip_bits.data(), glass_status_width, glass_status_height,
                                    unscaled, strip_rgba.data());
                    strip_texture.update(strip_rgba.data());
                    pass.redraw = true;
                }
            }
            if (pass.redraw) {
                window->clear(sf::Color(ground.r, ground.g, ground.b, 255));
                window->draw(sprite, sf::RenderStates::Default);
                if (status_strip) window->draw(strip_sprite, sf::RenderStates::Default);
                window->display();
            }
            if (pass.close) window->close();
        }
        if (loop.status() != 0) status = loop.status();
        // The refreshes of the whole run, logged as a headless run logs them.
        if (loop.glass_panel() && !outputs.refresh_log(loop.glass_panel()->log())) status = 1;

        terminal_restore();
        // Output held at this point (Ctrl-S, a slow reader) is still
        // delivered, with the terminal already given back.
        output.finish();
    }
    return status;
}

}  // namespace monopanel
