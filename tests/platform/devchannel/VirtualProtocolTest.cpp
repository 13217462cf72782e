/*
 * Tests the virtual-device wire format. encode_hello and encode_report build frames, FrameReader
 * reassembles frames from a byte stream, and decode_hello and decode_report check and unpack frame
 * bodies. The reader must work however the stream is split, and must stop for good once it meets a
 * bad frame header.
 */
#include "platform/devchannel/VirtualProtocol.h"

#include <gtest/gtest.h>

using namespace platform::devchannel;
using namespace platform::devchannel::virtual_hid;

namespace {

const DeviceInfo kDevice{0x060B, 0x650B, 0x0105, {{0x0001, 0x000C}, {0x0001, 0xFF01}}};

std::vector<uint8_t> body_of(const std::vector<uint8_t>& frame) {
    // Strips the frame header, leaving only the body that the decode functions take.
    return {frame.begin() + kHeaderBytes, frame.end()};
}

} // namespace

TEST(VirtualProtocol, FramesSurviveAnyCutOfTheStream) {
    const uint8_t report[] = {0x08, 0xFE, 0x04, 0x02, 0, 0, 0, 0, 0};
    std::vector<uint8_t> stream = encode_hello(kDevice);
    const auto input = encode_report(FrameType::input, 2, report);
    stream.insert(stream.end(), input.begin(), input.end());

    FrameReader reader;
    std::vector<Frame> frames;
    // Feeding one byte at a time cuts the stream at every position; next() must hold each frame
    // back until its last byte has arrived.
    for (uint8_t byte : stream) {
        reader.feed({&byte, 1});
        while (auto frame = reader.next()) {
            frames.push_back(*frame);
        }
    }
    ASSERT_EQ(frames.size(), 2u);
    const auto device = decode_hello(frames[0].body);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->vendor_id, 0x060B);
    EXPECT_EQ(device->product_id, 0x650B);
    EXPECT_EQ(device->firmware_version, 0x0105);
    EXPECT_EQ(device->collections, kDevice.collections);
    EXPECT_EQ(frames[1].type, FrameType::input);
    // Passing true asks for report bytes after the collection index, as input frames carry them.
    const auto body = decode_report(frames[1].body, true);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->collection, 2);
    EXPECT_EQ(body->report, std::vector<uint8_t>(std::begin(report), std::end(report)));
}

TEST(VirtualProtocol, ReaderBreaksOnUnknownTypeOrOversizedFrame) {
    // Two three-byte headers, one for each failure the test name gives.
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>{0x09, 0x00, 0x00}, std::vector<uint8_t>{0x02, 0x01, 0x02}}) {
        FrameReader reader;
        reader.feed(bad);
        EXPECT_FALSE(reader.next());
        EXPECT_TRUE(reader.broken());
        reader.feed(encode_frame(FrameType::input, std::vector<uint8_t>{0, 1}));
        EXPECT_FALSE(reader.next()) << "a broken stream stays broken";
    }
}

TEST(VirtualProtocol, MalformedBodiesAreRefused) {
    auto hello = body_of(encode_hello(kDevice));
    auto wrong_magic = hello;
    wrong_magic[0] = 'X';
    auto wrong_count = hello;
    // Byte 11 of the hello body holds the collection count; 3 no longer matches the two
    // collections that follow it.
    wrong_count[11] = 3;
    auto no_collections = hello;
    // Cut to the first 12 bytes, with a count of zero.
    no_collections.resize(12);
    no_collections[11] = 0;
    for (const auto& bad : {wrong_magic, wrong_count, no_collections,
                            std::vector<uint8_t>(hello.begin(), hello.end() - 1)}) {
        EXPECT_FALSE(decode_hello(bad));
    }
    EXPECT_FALSE(decode_report({}, true));
    EXPECT_FALSE(decode_report(std::vector<uint8_t>{2}, true)) << "a report needs bytes";
    EXPECT_FALSE(decode_report(std::vector<uint8_t>{16, 1}, true)) << "no such collection";
    EXPECT_FALSE(decode_report(std::vector<uint8_t>(2 + kMaxReportBytes + 1, 0), true));
    // Passing false, as for a get_answer frame, accepts only the collection index with no report
    // bytes.
    EXPECT_FALSE(decode_report(std::vector<uint8_t>{2, 1}, false)) << "get_answer has no report";
    EXPECT_TRUE(decode_report(std::vector<uint8_t>{2}, false));
}
