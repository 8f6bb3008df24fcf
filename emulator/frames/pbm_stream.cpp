/*
 * Cuts a byte stream that arrives in arbitrary pieces into P4 images. feed appends to a buffer,
 * and next works from its unconsumed front, returning one image or one error a call, or none while
 * an image is incomplete. Incomplete images stay in the buffer, so a later call parses their
 * header again from the start. After an error the stream searches for the next "P4", and that
 * search carries over between calls until two bytes are there to decide on.
 */
#include "emulator/frames/pbm_stream.h"

#include <cstring>

#include "emulator/frames/pbm_format.h"
#include "renderer/packed_frame.h"

namespace monopanel {

namespace {

std::string at(uint64_t offset) { return "byte " + std::to_string(offset); }

}  // namespace

void PbmStream::expect_size(int width, int height) {
    width_ = width;
    height_ = height;
}

void PbmStream::reset(uint64_t offset, bool at_image) {
    data_.clear();
    start_ = 0;
    offset_ = offset;
    resynchronising_ = !at_image;
}

void PbmStream::feed(const uint8_t* data, size_t size) {
    // Compact once the consumed part dominates, so a long stream does not
    // grow the buffer and each byte moves only a few times.
    if (start_ > 0 && start_ >= data_.size() / 2) {
        data_.erase(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    data_.insert(data_.end(), data, data + size);
}

// Moves start_ and offset_ together, which keeps offset_ the stream position of the first
// unconsumed byte. count must not exceed available(). Pointers from front() may be stale
// afterwards, because an emptied buffer is cleared.
void PbmStream::drop(size_t count) {
    start_ += count;
    offset_ += count;
    if (start_ == data_.size()) {
        data_.clear();
        start_ = 0;
    }
}

PbmStream::Result PbmStream::next(std::vector<uint8_t>& bits, int& width, int& height,
                                  std::string& error) {
    for (;;) {
        if (resynchronising_) {
            // Keep a trailing 'P': its '4' may come with the next piece.
            const uint8_t* p = front();
            const size_t n = available();
            size_t found = n;
            for (size_t i = 0; i < n; ++i) {
                if (p[i] == 'P' && (i + 1 == n || p[i + 1] == '4')) {
                    found = i;
                    break;
                }
            }
            // With "xxP" buffered, two bytes go and the 'P' stays. If a '4' follows it is an
            // image; otherwise the next search passes over it.
            drop(found);
            if (available() < 2) return Result::none;
            resynchronising_ = false;
        }
        while (available() > 0 && pbm_is_space(*front())) drop(1);
        if (available() == 0) return Result::none;

        const uint8_t* p = front();
        // A lone 'P' is let through: the header parser then asks for more data.
        if (p[0] != 'P' || (available() >= 2 && p[1] != '4')) {
            error = "no image at " + at(offset_) +
                    " (an image starts with \"P4\"); skipping to the next one";
            // Dropping one byte guarantees progress, and from "xP4" it leaves the "P4" for the
            // search to find.
            drop(1);
            resynchronising_ = true;
            return Result::error;
        }
        PbmHeader header;
        size_t fault = 0;
        std::string what;
        const PbmParse parsed = parse_pbm_header(p, available(), header, fault, what);
        if (parsed == PbmParse::need_more) return Result::none;
        if (parsed == PbmParse::malformed) {
            error = "malformed image at " + at(offset_) + ": " + what + " at " +
                    at(offset_ + fault) + "; skipped";
            // The byte at fault may itself start the next image.
            drop(fault > 0 ? fault : 1);
            resynchronising_ = true;
            return Result::error;
        }

        const size_t raster = pbm_raster_size(header.width, header.height);
        const std::string size =
            std::to_string(header.width) + " x " + std::to_string(header.height);
        if ((width_ == 0 || height_ == 0) && max_side_ > 0 &&
            (header.width > max_side_ || header.height > max_side_)) {
            error = "image at " + at(offset_) + " is " + size + ", larger than a panel can be (" +
                    std::to_string(max_side_) + " pixels a side); skipped";
            drop(header.raster_offset);
            resynchronising_ = true;
            return Result::error;
        }
        // The first accepted header fixes the size, before its raster has arrived; reset leaves
        // that size in place.
        if (width_ == 0 || height_ == 0) {
            width_ = header.width;
            height_ = header.height;
        }
        if (header.width != width_ || header.height != height_) {
            // Its raster is not skipped: a header gone wrong would take the
            // images after it along.
            error = "image at " + at(offset_) + " is " + size + ", not " + std::to_string(width_) +
                    " x " + std::to_string(height_) + " like the panel; skipped";
            drop(header.raster_offset);
            resynchronising_ = true;
            return Result::error;
        }
        // Nothing has been dropped yet, so the image waits whole: a 10 x 3 one needs its header
        // plus 6 bytes.
        if (available() < header.raster_offset + raster) return Result::none;

        bits.resize(packed_frame_size(header.width, header.height));
        pbm_raster_to_bits(p + header.raster_offset, header.width, header.height, bits.data());
        width = header.width;
        height = header.height;
        // Comes after the conversion because p points into the buffer that drop may clear.
        drop(header.raster_offset + raster);
        return Result::image;
    }
}

bool PbmStream::unfinished(std::string& error) const {
    // next has already dropped whitespace between images, so bytes left here belong to an image
    // that began. During a search at most a lone 'P' is left, which is not reported.
    if (available() == 0 || resynchronising_) return false;
    error = "the image at " + at(offset_) + " is cut short: the stream ends after " +
            std::to_string(available()) + " of its bytes";
    return true;
}

}  // namespace monopanel
