/*
 * Cuts incoming text into lines and turns each line into calls on the controller model. feed
 * collects characters in partial_ until a newline, then passes the line to play; finish passes on
 * what is left after the last piece. The state lasts between calls, so a record may be split
 * anywhere across pieces. The first T record switches the timing for the rest of the stream: from
 * then on play no longer waits out BUSY by itself.
 */
#include "emulator/controller_models/panel_stream.h"

#include <vector>

namespace monopanel {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A decimal number of at most nine digits at text[at], moving at past it.
bool number(const std::string& text, std::size_t& at, uint32_t& value) {
    // Nine digits reach at most 999999999, which fits uint32_t. A tenth digit stops the loop and
    // then fails the last test, as it is neither the end nor a space.
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 9)
        value = value * 10 + static_cast<uint32_t>(text[at++] - '0');
    return at > start && (at == text.size() || text[at] == ' ');
}

}  // namespace

bool PanelStreamReader::feed(const char* text, std::size_t size, std::string& error) {
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] != '\n') {
            // A line longer than any record can be is not a stream.
            if (partial_.size() > 4096) {
                error = "line " + std::to_string(line_number_ + 1) + ": longer than any record";
                return false;
            }
            partial_ += text[i];
            continue;
        }
        std::string line;
        // Swapping empties partial_ before the line is played, so the next record starts from
        // nothing even when this one is refused.
        line.swap(partial_);
        if (!play(line, error)) return false;
    }
    return true;
}

bool PanelStreamReader::finish(std::string& error) {
    if (partial_.empty()) return true;
    std::string line;
    line.swap(partial_);
    return play(line, error);
}

bool PanelStreamReader::play(const std::string& raw, std::string& error) {
    ++line_number_;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto bad = [&](const char* why) {
        error = "line " + std::to_string(line_number_) + ": " + why + ": \"" + line.substr(0, 60) +
                "\"";
        return false;
    };
    if (line.empty() || line[0] == '#') return true;
    const char kind = line[0];
    if (line.size() > 1 && line[1] != ' ') return bad("a record is a letter and a space");
    if (kind == 'T') {
        std::size_t at = 2;
        uint32_t ms = 0;
        if (!number(line, at, ms) || at != line.size()) return bad("T takes milliseconds");
        timed_ = true;
        model_.advance_to(ms);
        return true;
    }
    // Until a T record has come, the clock jumps to the end of BUSY, so that this record does not
    // arrive while BUSY is held.
    if (!timed_ && model_.busy()) model_.set_time(model_.busy_until());
    if (kind == 'R') {
        if (line.size() != 1) return bad("R takes nothing");
        model_.reset();
        return true;
    }
    if (kind == 'C') {
        if (line.size() != 4 || hex_digit(line[2]) < 0 || hex_digit(line[3]) < 0)
            return bad("C takes one byte in two hex digits");
        model_.command(static_cast<uint8_t>(hex_digit(line[2]) << 4 | hex_digit(line[3])));
        return true;
    }
    if (kind == 'D') {
        std::size_t at = 2;
        uint32_t count = 0;
        if (!number(line, at, count) || count == 0 || at >= line.size())
            return bad("D takes a count and the bytes");
        // Steps over the space after the count. For D 3 2B0100, at is now 4 and the line has 10
        // characters, which leaves the 6 digits of 3 bytes.
        ++at;
        if (line.size() - at != 2 * static_cast<std::size_t>(count))
            return bad("D's bytes do not match its count");
        std::vector<uint8_t> bytes(count);
        for (uint32_t i = 0; i < count; ++i) {
            const int high = hex_digit(line[at + 2 * i]), low = hex_digit(line[at + 2 * i + 1]);
            if (high < 0 || low < 0) return bad("D's bytes are not hexadecimal");
            bytes[i] = static_cast<uint8_t>(high << 4 | low);
        }
        model_.data(bytes.data(), bytes.size());
        return true;
    }
    return bad("not a record (R, C, D, T or #)");
}

}  // namespace monopanel
