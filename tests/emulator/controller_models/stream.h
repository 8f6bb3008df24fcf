/*
 * Describes a command stream as a list of records and plays it into any PanelBus, so the tests for
 * both controllers share one notation. Short builder functions make the records, and play() turns
 * them into bus calls in list order.
 */
#ifndef MONOPANEL_TESTS_EMULATOR_CONTROLLER_MODELS_STREAM_H
#define MONOPANEL_TESTS_EMULATOR_CONTROLLER_MODELS_STREAM_H

// Command streams for the model tests, written as a list of records.

#include <cstdint>
#include <vector>

#include "panel/panel_bus.h"

namespace model_test {

// The kind decides which field counts: value for command and wait_ms, bytes for data, neither for
// reset.
struct Record {
    enum Kind { reset, command, data, wait_ms } kind;
    uint32_t value = 0;          // command byte, or milliseconds to wait
    std::vector<uint8_t> bytes;  // data
};

inline Record R() { return {Record::reset, 0, {}}; }
inline Record C(uint8_t code) { return {Record::command, code, {}}; }
inline Record D(std::vector<uint8_t> bytes) { return {Record::data, 0, std::move(bytes)}; }
// D(3, 0xFF) is three bytes of 0xFF, whereas D({3, 0xFF}) is the two bytes listed.
inline Record D(std::size_t count, uint8_t byte) {
    return {Record::data, 0, std::vector<uint8_t>(count, byte)};
}
inline Record W(uint32_t ms) { return {Record::wait_ms, ms, {}}; }

inline void play(monopanel::PanelBus& bus, const std::vector<Record>& records) {
    for (const Record& r : records) {
        switch (r.kind) {
            case Record::reset: bus.reset(); break;
            case Record::command: bus.command(static_cast<uint8_t>(r.value)); break;
            case Record::data: bus.data(r.bytes.data(), r.bytes.size()); break;
            case Record::wait_ms: bus.delay_ms(r.value); break;
        }
    }
}

}  // namespace model_test

#endif
