/*
 * Feeds binary PBM data to a PbmStream in pieces of chosen sizes and compares what comes out with
 * a list of expected events. Each feed is followed by calls to next() until it has nothing more to
 * give, and images and error texts are gathered in one list so that their order is checked too.
 * The tests cover recovery after bad data, incomplete images, and the panel size, which is either
 * set beforehand or taken from the first image.
 */
#include "emulator/frames/pbm_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_test_support.h"
#include "pixel_pattern.h"

using namespace monopanel;

namespace {

using frame_test::pack;

// A binary PBM of art, rows padded to whole bytes.
std::string p4(const std::vector<std::string>& art, const std::string& header_extra = "") {
    // The width comes from the first row, so art needs at least one row and rows of equal length.
    const int width = static_cast<int>(art[0].size());
    // header_extra lands right after the magic, so a comment passed in has to bring its own line
    // end.
    std::string out =
        "P4\n" + header_extra + std::to_string(width) + " " + std::to_string(art.size()) + "\n";
    for (const std::string& row : art) {
        // Rounds up to whole bytes: a row of 5 takes one byte, and "#..#." becomes 1001 0000, or
        // 0x90.
        std::string bytes((width + 7) / 8, '\0');
        for (int x = 0; x < width; ++x)
            if (row[x] == '#') bytes[x / 8] = static_cast<char>(bytes[x / 8] | (0x80 >> (x % 8)));
        out += bytes;
    }
    return out;
}

const std::vector<std::string> first = {"#..#.", ".##.."};
const std::vector<std::string> second = {"....#", "#####"};

// What the stream gave, in order: "image" with its art, or the error text.
struct Event {
    bool image;
    std::string text;
    std::vector<std::string> art;
};

// One feed can complete several images or faults, so next() is called until it returns none. An
// error does not end the loop, because good images may follow it.
std::vector<Event> drain(PbmStream& stream) {
    std::vector<Event> events;
    std::vector<uint8_t> bits;
    int width = 0, height = 0;
    std::string error;
    for (;;) {
        const PbmStream::Result r = stream.next(bits, width, height, error);
        if (r == PbmStream::Result::none) return events;
        if (r == PbmStream::Result::image)
            events.push_back(
                {true, "", pixel_pattern::region(bits.data(), width, 0, 0, width, height)});
        else
            events.push_back({false, error, {}});
    }
}

// Feeds data in pieces of chunk bytes, draining after each.
std::vector<Event> run(const std::string& data, size_t chunk, PbmStream& stream) {
    // chunk must be above 0, or pos would never advance. substr shortens the last piece when the
    // data does not divide evenly.
    std::vector<Event> events;
    for (size_t pos = 0; pos < data.size(); pos += chunk) {
        const std::string piece = data.substr(pos, chunk);
        stream.feed(reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
        for (Event& e : drain(stream)) events.push_back(std::move(e));
    }
    return events;
}

// Error texts are matched as a part of the message, so an expectation may leave out its end.
void expect_events(const std::vector<Event>& got, const std::vector<Event>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(got[i].image, want[i].image) << got[i].text;
        if (want[i].image)
            EXPECT_EQ(got[i].art, want[i].art);
        else
            EXPECT_NE(got[i].text.find(want[i].text), std::string::npos) << got[i].text;
    }
}

TEST(PbmStream, GivesEveryImageInOrderWhateverTheChunking) {
    struct Case {
        const char* label;
        std::string data;
        std::vector<Event> events;
    };
    const std::string bad = "P4\n5 x\n";
    // After a fault the stream picks up again at the next "P4" and reports the skipped stretch
    // once: "hello" gives one error, not five. Whitespace between images gives none. The first
    // image sets the size that later ones must have.
    const Case cases[] = {
        {"one image", p4(first), {{true, "", first}}},
        {"two images", p4(first) + p4(second), {{true, "", first}, {true, "", second}}},
        {"comments and whitespace",
         p4(first, "# frame 1\n") + "\n\n" + p4(second, "#2\n"),
         {{true, "", first}, {true, "", second}}},
        // The first image is 2 + 1 + 4 + 2 = 9 bytes; the bad header starts at 9
        // and its fault, the 'x', is at byte 9 + 5.
        {"a malformed image between two good ones",
         p4(first) + bad + p4(second),
         {{true, "", first},
          {false, "malformed image at byte 9: expected the height, found 'x' at byte 14", {}},
          {true, "", second}}},
        {"an image of another size",
         p4(first) + p4({"##", ".."}) + p4(second),
         {{true, "", first},
          {false, "image at byte 9 is 2 x 2, not 5 x 2 like the panel; skipped", {}},
          {true, "", second}}},
        {"garbage between images",
         p4(first) + "hello" + p4(second),
         {{true, "", first}, {false, "no image at byte 9", {}}, {true, "", second}}},
        {"a header cut short by the next image",
         "P4\n5 " + p4(first),
         {{false, "malformed image at byte 0: expected the height, found 'P' at byte 5", {}},
          {true, "", first}}},
        {"another magic",
         "P1\n5 2\n" + p4(first),
         {{false, "no image at byte 0", {}}, {true, "", first}}},
    };
    for (const Case& c : cases) {
        // Single bytes split every header, 3 cuts at uneven places, and the full size delivers
        // everything in one feed.
        for (size_t chunk : {size_t(1), size_t(3), c.data.size()}) {
            SCOPED_TRACE(std::string(c.label) + ", chunks of " + std::to_string(chunk));
            // The size and the byte count persist in a stream, so each run starts with a new one.
            PbmStream stream;
            expect_events(run(c.data, chunk, stream), c.events);
            std::string error;
            EXPECT_FALSE(stream.unfinished(error)) << error;
            // Skipped bytes count as consumed too, which keeps the offsets in later messages
            // right.
            EXPECT_EQ(stream.consumed(), c.data.size());
        }
    }
}

TEST(PbmStream, WaitsForTheRestOfAnImage) {
    const std::string data = p4(first);
    PbmStream stream;
    // Holds back the last of the 9 bytes, which is the whole second row. The image must be
    // reported as unfinished and not given early.
    stream.feed(reinterpret_cast<const uint8_t*>(data.data()), data.size() - 1);
    EXPECT_TRUE(drain(stream).empty());
    std::string error;
    EXPECT_TRUE(stream.unfinished(error));
    EXPECT_NE(error.find("the image at byte 0 is cut short"), std::string::npos) << error;
    stream.feed(reinterpret_cast<const uint8_t*>(data.data()) + data.size() - 1, 1);
    expect_events(drain(stream), {{true, "", first}});
    EXPECT_EQ(stream.width(), 5);
    EXPECT_EQ(stream.height(), 2);
}

TEST(PbmStream, KeepsTheExpectedSizeAcrossAReset) {
    PbmStream stream;
    // Set before any data, so even the first image can be refused for its size.
    stream.expect_size(2, 2);
    const std::string data = p4(first) + p4({"#.", ".#"});
    expect_events(run(data, 4, stream),
                  {{false, "image at byte 0 is 5 x 2, not 2 x 2", {}}, {true, "", {"#.", ".#"}}});
    // Offsets count from the new start.
    stream.reset();
    // The earlier data was 18 bytes long, so without a restart this fault would be reported at
    // byte 18.
    expect_events(run("xy" + p4({"##", "##"}), 64, stream),
                  {{false, "no image at byte 0", {}}, {true, "", {"##", "##"}}});
}

TEST(PbmStream, RefusesHugeImagesWithoutWaitingForThem) {
    PbmStream stream;
    // The width begins at byte 3. Waiting for a row of 100000 pixels would take 12500 bytes and
    // swallow the good image behind it, so the header alone must be enough to refuse. The refused
    // width must not become the expected size either.
    const std::string data = "P4\n100000 1\n" + p4(first);
    expect_events(
        run(data, 1, stream),
        {{false, "malformed image at byte 0: the width is larger than 16384 at byte 3", {}},
         {true, "", first}});
}

}  // namespace
