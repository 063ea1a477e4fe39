/*
 * Encodes a Sound as a two-channel, variable-bitrate Ogg Vorbis file. Samples enter the libvorbis
 * analysis state in blocks, come out as packets, are gathered into pages by the ogg stream, and
 * reach the disk through Writer. The three header packets must go in before any audio, and the
 * encoder must be told of the end before the last flush.
 */
#include "assetgen/ogg_vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Any fixed number: the file is the only stream in it.
constexpr int kSerial = 0x51554f52;
constexpr long kBlock = 1024;  // frames handed to the encoder at a time

class Writer {
public:
    explicit Writer(const std::filesystem::path& path) : path_(path), out_(path, std::ios::binary) {
        if (!out_) throw std::runtime_error("cannot write " + path.string());
    }
    void page(const ogg_page& p) {
        out_.write(reinterpret_cast<const char*>(p.header), p.header_len);
        out_.write(reinterpret_cast<const char*>(p.body), p.body_len);
    }
    // Closing writes out buffered bytes, and stream errors stick, so this one check also catches a
    // failure in any earlier page().
    void finish() {
        out_.close();
        if (!out_) throw std::runtime_error("cannot write " + path_.string());
    }

private:
    std::filesystem::path path_;
    std::ofstream out_;
};

}  // namespace

void writeOggVorbis(const std::filesystem::path& path, const Sound& s, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, s.rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbis cannot encode " + path.string());
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    Writer out(path);
    ogg_page page;
    {
        ogg_packet ident, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &ident, &comments, &codebooks);
        ogg_stream_packetin(&stream, &ident);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        // The audio starts on a page of its own, as decoders expect.
        while (ogg_stream_flush(&stream, &page) != 0) out.page(page);
    }

    // Takes out whatever the encoder has ready, which may be nothing until more input arrives.
    // Pageout yields a page only once enough data has gathered; the rest waits in the stream.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) out.page(page);
            }
        }
    };
    const long frames = static_cast<long>(s.size());
    for (long at = 0; at < frames; at += kBlock) {
        // The last block may be short: 2500 frames go in as 1024, 1024 and 452.
        const long n = std::min(kBlock, frames - at);
        // Ask again for each block, since libvorbis owns this buffer and may move it.
        float** buf = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (long i = 0; i < n; ++i) {
            const auto k = static_cast<size_t>(at + i);
            buf[0][i] = s.samples[k];
            // Mono fills both channels; stereo needs right to be as long as samples.
            buf[1][i] = s.stereo() ? s.right[k] : s.samples[k];
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) out.page(page);
    out.finish();

    // Tear down in reverse order: the block and dsp state still refer to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

}  // namespace assetgen
