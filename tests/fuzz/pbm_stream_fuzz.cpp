// The PBM stream reader fed a stream whole, then the same stream in pieces
// of random sizes: both must give the same images and the same messages, in
// the same order, and agree on whether the stream ends inside an image.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "emulator/frames/pbm_stream.h"

namespace monopanel {

namespace {

struct Events {
    std::vector<std::string> seen;  // "image W x H" followed by its bits, or the message
    std::string unfinished;

    bool operator==(const Events& other) const {
        return seen == other.seen && unfinished == other.unfinished;
    }
};

void drain(PbmStream& stream, Events& events) {
    std::vector<uint8_t> bits;
    int width = 0, height = 0;
    std::string error;
    for (;;) {
        const PbmStream::Result result = stream.next(bits, width, height, error);
        if (result == PbmStream::Result::none) return;
        if (result == PbmStream::Result::image) {
            if (bits.size() != (static_cast<size_t>(width) * height + 7) / 8) std::abort();
            events.seen.push_back("image " + std::to_string(width) + " x " +
                                  std::to_string(height) + std::string(bits.begin(), bits.end()));
        } else {
            events.seen.push_back(error);
        }
    }
}

Events read(const uint8_t* data, size_t size, const std::vector<size_t>& pieces) {
    PbmStream stream;
    Events events;
    size_t at = 0;
    for (const size_t piece : pieces) {
        stream.feed(data + at, piece);
        at += piece;
        drain(stream, events);
    }
    if (at != size) std::abort();
    stream.unfinished(events.unfinished);
    return events;
}

}  // namespace

int fuzz_one(const uint8_t* data, size_t size) {
    const Events whole = read(data, size, {size});

    // The cuts follow from the data, so a failure repeats with its input.
    uint32_t state = 2166136261u;
    for (size_t i = 0; i < size && i < 64; ++i) state = (state ^ data[i]) * 16777619u;
    std::vector<size_t> pieces;
    for (size_t left = size; left > 0;) {
        state = state * 1103515245u + 12345u;
        // Mostly small pieces, now and then a large one.
        const size_t limit = (state >> 28) < 12 ? 8 : 4096;
        size_t piece = 1 + (state >> 8) % limit;
        if (piece > left) piece = left;
        pieces.push_back(piece);
        left -= piece;
    }
    if (!(read(data, size, pieces) == whole)) std::abort();
    return 0;
}

}  // namespace monopanel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return monopanel::fuzz_one(data, size);
}
