#include <cstdint>
#include <cstdio>
#include <locale>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include "emulator/command_line.h"
#include "app/demo_screen.h"
#include "emulator/display_probe.h"
#include "emulator/display_size.h"
#include "emulator/output_queue.h"
#include "emulator/process_guards.h"
#include "emulator/rgba_conversion.h"
#include "emulator/terminal.h"
#include "emulator/update_tick.h"
#include "renderer/low_level_render.h"

static uint8_t bit_buffer[bit_buffer_size];
static char command_buffer[command_buffer_size];
static int command_buffer_index = 0;

int main() {
    static int cycle_count = 0;

    open_missing_standard_descriptors();
    report_broken_pipes_as_errors();
    terminal_setup();

    std::string reason;
    if (!display_reachable(reason)) {
        terminal_restore();
        std::fprintf(stderr, "emulator: %s\n", reason.c_str());
        return 1;
    }
    exit_cleanly_when_display_lost();

    {
        OutputQueue output;
        sf::RenderWindow window(sf::VideoMode(display_width, display_height, 32),
                                sf::String("0.5Hz Update Emulator", std::locale()),
                                sf::Style::Default, sf::ContextSettings(0, 0, 0, 1, 1, 0, false));
        std::vector<uint8_t> rgba_pixels(rgba_buffer_size, 0);
        sf::Texture texture;
        texture.create(display_width, display_height);
        texture.setSmooth(false);
        // A fresh texture holds undefined memory; until the first tick show
        // the zeroed staging buffer, which draws as black.
        texture.update(rgba_pixels.data());
        sf::Sprite sprite(texture);
        sprite.setScale(1.0f, 1.0f);
        LowLevelRenderer renderer(bit_buffer, display_width, display_height);
        TerminalInput input;
        sf::Clock clock;
        bool inverted = false;

        while (window.isOpen()) {
            sf::Event event;
            while (window.pollEvent(event)) {
                if (event.type == sf::Event::Closed) window.close();
            }

            char c;
            if (input.poll(c))
                apply_command_char(command_buffer, command_buffer_index, c, output.stream());
            output.flush();

            if (tick_due(clock.getElapsedTime().asMilliseconds())) {
                clock.restart();
                advance_tick(cycle_count, inverted);
                compose_demo_screen(renderer, bit_buffer, command_buffer, inverted);
                convert_to_rgba(bit_buffer, rgba_pixels.data());
                texture.update(rgba_pixels.data());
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
    return 0;
}
