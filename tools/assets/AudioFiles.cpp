/*
 * Turns mono float samples into the bytes of a whole audio file, built in memory. The WAV side
 * works out its header from the sample count and then appends the samples. The Ogg side feeds
 * libvorbis in chunks: samples become blocks, blocks become packets, packets fill Ogg pages, and
 * finished pages are appended to the result.
 */
#include "tools/assets/AudioFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Low byte first, as RIFF needs: 236 in 4 bytes gives EC 00 00 00.
static void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& mono, int rate) {
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    uint32_t data = uint32_t(mono.size() * 2);
    // The RIFF size leaves out the file's first 8 bytes: 100 samples make 200 data bytes, 236 here
    // and a file of 244.
    Put(out, 36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, uint32_t(rate), 4);
    Put(out, uint32_t(rate * 2), 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, data, 4);
    // Clamping first keeps loud samples within 16 bits: 1.0 gives 32767 and -1.0 gives -32767.
    for (float s : mono) Put(out, uint32_t(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)))), 2);
    return out;
}

std::vector<uint8_t> EncodeOgg(const std::vector<float>& mono, int rate, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) throw std::runtime_error("vorbis setup failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "karsolde-assets");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x4B41524B);

    std::vector<uint8_t> out;
    ogg_page og;
    auto putPage = [&]() {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    // The three header packets must lead the stream; the flush closes their last page so that
    // audio starts on a new one.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &og)) putPage();

    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min(chunk, mono.size() - pos);
        // Writing zero samples tells libvorbis that the input has ended; empty input gets here on
        // the first pass.
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            std::copy(mono.begin() + long(pos), mono.begin() + long(pos + n), buffer[0]);
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    putPage();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // Ends the loop even if no page marked as the last came out above.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) putPage();
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
