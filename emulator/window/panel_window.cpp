#include <chrono>
#include <cstdio>
#include <locale>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include "emulator/run/panel_loop.h"
#include "emulator/run/panel_run.h"
#include "emulator/terminal/output_queue.h"
#include "emulator/terminal/process_guards.h"
#include "emulator/terminal/terminal.h"
#include "emulator/window/display_probe.h"

namespace {

// Shift, Control, Alt and System arrive as flags of the key they go with.
bool is_modifier(sf::Keyboard::Key code) {
    using K = sf::Keyboard;
    return code == K::LShift || code == K::RShift || code == K::LControl || code == K::RControl ||
           code == K::LAlt || code == K::RAlt || code == K::LSystem || code == K::RSystem;
}

PanelKey key_from(const sf::Event::KeyEvent& event) {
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
        key.code = C::digit;
        key.character = static_cast<char>('0' + (code - K::Numpad0));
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

}  // namespace

int run_in_window(const PanelOptions& options, const PanelScreen& screen, FrameOutputs& outputs) {
    report_broken_pipes_as_errors();
    if (options.read_terminal) terminal_setup();

    std::string reason;
    if (!display_reachable(reason)) {
        terminal_restore();
        std::fprintf(stderr, "%s: %s\n", options.program.c_str(), reason.c_str());
        return 1;
    }
    exit_cleanly_when_display_lost();

    int status = 0;
    {
        OutputQueue output;
        const unsigned width = static_cast<unsigned>(screen.width * options.look.scale);
        const unsigned height = static_cast<unsigned>(screen.height * options.look.scale);
        sf::RenderWindow window(sf::VideoMode(width, height, 32),
                                sf::String(screen.title, std::locale()), sf::Style::Default,
                                sf::ContextSettings(0, 0, 0, 1, 1, 0, false));
        std::vector<uint8_t> rgba_pixels(static_cast<size_t>(width) * height * 4, 0);
        sf::Texture texture;
        if (window.isOpen() && !texture.create(width, height)) {
            // Too large a panel or scale for the graphics driver.
            std::fprintf(stderr, "%s: cannot show a window of %u x %u pixels (the largest is %u)\n",
                         options.program.c_str(), width, height, sf::Texture::getMaximumSize());
            window.close();
            status = 1;
        }
        texture.setSmooth(false);
        // A fresh texture holds undefined memory; until the first tick show
        // the zeroed staging buffer, which draws as black.
        texture.update(rgba_pixels.data());
        sf::Sprite sprite(texture);
        sprite.setScale(1.0f, 1.0f);
        PanelLoop loop(screen, options.period_ms, output.stream());
        // Without the terminal line every poll only paces the loop.
        TerminalInput input(options.read_terminal ? STDIN_FILENO : -1);
        PassClock clock;

        while (window.isOpen()) {
            sf::Event event;
            while (window.pollEvent(event)) {
                if (event.type == sf::Event::Closed) {
                    window.close();
                } else if (event.type == sf::Event::KeyPressed && screen.on_key &&
                           !is_modifier(event.key.code)) {
                    screen.on_key(key_from(event.key));
                }
            }

            int byte = PanelLoop::no_input;
            char c;
            if (input.poll(c)) byte = static_cast<unsigned char>(c);

            const bool ticked = loop.pass(clock.elapsed_ms(), byte);
            output.flush();
            if (ticked) {
                if (!outputs.after_tick(loop.cycle(), loop.frame())) {
                    status = 1;
                    window.close();
                }
                convert_to_rgba(loop.frame(), screen.width, screen.height, options.look,
                                rgba_pixels.data());
                texture.update(rgba_pixels.data());
                if (options.ticks > 0 && loop.cycle() >= options.ticks) window.close();
            }

            window.clear(sf::Color(0, 0, 0, 255));
            window.draw(sprite, sf::RenderStates::Default);
            window.display();
        }

        terminal_restore();
        // Output held at this point (Ctrl-S, a slow reader) is still
        // delivered, with the terminal already given back.
        output.finish();
    }
    return status;
}
