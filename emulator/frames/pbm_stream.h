#ifndef MONOPANEL_EMULATOR_PBM_STREAM_H
#define MONOPANEL_EMULATOR_PBM_STREAM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace monopanel {

// A byte stream of binary PBM (P4) images one after another, as netpbm
// writes several images to one file, fed in pieces of any size. All images
// must have the size of the first (or of expect_size). A malformed image is
// reported and skipped: parsing resumes at the next "P4" after the fault.
// So is a header of another size, or of a size beyond limit_side: its raster
// is not waited for, so a corrupt header cannot swallow the images after it.
// Whitespace between images is allowed.
class PbmStream {
public:
    enum class Result { none, image, error };

    // Refuses images of any other size from now on; 0 x 0 takes the size of
    // the next image.
    void expect_size(int width, int height);
    // Images wider or taller than this are refused (until the size is fixed).
    void limit_side(int side) { max_side_ = side; }
    // Forgets all data, as for a stream that starts again at byte offset;
    // the expected size stays. Unless at_image, the data fed next may start
    // inside an image: everything before the next "P4" is skipped without a
    // word.
    void reset(uint64_t offset = 0, bool at_image = true);

    void feed(const uint8_t* data, size_t size);

    // The next complete image (bits packed, rows not padded), or an error
    // naming the byte offset in the stream, or none until more data comes.
    // Call until it returns none.
    Result next(std::vector<uint8_t>& bits, int& width, int& height, std::string& error);

    // At the end of the stream: true with a message when an image was cut
    // short. Call after next() returned none.
    bool unfinished(std::string& error) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // Bytes of the stream taken so far.
    uint64_t consumed() const { return offset_; }

private:
    size_t available() const { return data_.size() - start_; }
    const uint8_t* front() const { return data_.data() + start_; }
    void drop(size_t count);

    std::vector<uint8_t> data_;
    size_t start_ = 0;     // data_ before this is consumed
    uint64_t offset_ = 0;  // stream offset of data_[start_]
    int width_ = 0, height_ = 0;
    int max_side_ = 0;              // 0: only the format's own limit
    bool resynchronising_ = false;  // looking for the next "P4" after a fault
};

}  // namespace monopanel

#endif
