// Picture decoding for textures: PNG through libpng, JPEG through libjpeg, BMP, TGA and
// PPM/PNM through stb_image. The format is found from the bytes, never from a file name.
// Every decoder reports failure instead of aborting, so a damaged picture is a failed load.
#include "platform/Graphics.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_PNM
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS (1 << 14)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

// Pictures larger than this on a side, or with more pixels than this in all, are refused: a
// damaged header must not make us allocate gigabytes.
constexpr uint32_t kMaxSide = 1u << 14;
constexpr uint64_t kMaxPixels = uint64_t(1) << 26; // 8192 x 8192, the largest picture a round takes

bool SizeAllowed(uint64_t w, uint64_t h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels; }

inline uint32_t PackArgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

bool DecodePng(const uint8_t* data, size_t size, std::vector<uint32_t>& out, uint32_t& w, uint32_t& h) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) return false;
    if (!SizeAllowed(img.width, img.height)) {
        png_image_free(&img);
        return false;
    }
    // Straight into the result: the byte order whose 32-bit words read 0xAARRGGBB. One buffer
    // instead of a byte copy and a conversion pass: a round's picture is decoded while the
    // player waits, and fresh memory costs more to touch than the decoding itself.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    img.format = PNG_FORMAT_BGRA;
#else
    img.format = PNG_FORMAT_ARGB;
#endif
    static_assert(sizeof(uint32_t) == 4);
    out.resize(size_t(img.width) * img.height);
    if (!png_image_finish_read(&img, nullptr, out.data(), 0, nullptr)) {
        png_image_free(&img);
        out.clear();
        return false;
    }
    w = img.width;
    h = img.height;
    png_image_free(&img);
    return true;
}

// libjpeg reports fatal errors through error_exit, which must not return: jump back to the
// decoder. The decoder keeps all its state behind pointers set before setjmp.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
void JpegNoMessage(j_common_ptr) {}

struct JpegJob {
    const uint8_t* data;
    size_t size;
    std::vector<uint32_t>* out;
    std::vector<uint8_t>* row;
    uint32_t w, h;
};

bool DecodeJpegInner(JpegJob* job, jpeg_decompress_struct* cinfo, JpegError* err) {
    cinfo->err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = JpegErrorExit;
    err->mgr.output_message = JpegNoMessage;
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, job->data, static_cast<unsigned long>(job->size));
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    if (!SizeAllowed(cinfo->image_width, cinfo->image_height)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(cinfo);
    const uint32_t w = cinfo->output_width, h = cinfo->output_height;
    const int comps = cinfo->output_components;
    if ((cmyk && comps != 4) || (!cmyk && comps != 3)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    job->out->resize(size_t(w) * h);
    job->row->resize(size_t(w) * comps);
    while (cinfo->output_scanline < h) {
        const uint32_t y = cinfo->output_scanline;
        JSAMPROW rows[1] = {job->row->data()};
        if (jpeg_read_scanlines(cinfo, rows, 1) != 1) break;
        uint32_t* dst = job->out->data() + size_t(y) * w;
        const uint8_t* src = job->row->data();
        for (uint32_t x = 0; x < w; ++x) {
            if (cmyk) {
                // Adobe writes CMYK inverted: the stored values are already 255 - ink.
                const unsigned c = src[x * 4], m = src[x * 4 + 1], yy = src[x * 4 + 2], k = src[x * 4 + 3];
                dst[x] = PackArgb(uint8_t(c * k / 255), uint8_t(m * k / 255), uint8_t(yy * k / 255), 255);
            } else {
                dst[x] = PackArgb(src[x * 3], src[x * 3 + 1], src[x * 3 + 2], 255);
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    job->w = w;
    job->h = h;
    return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, std::vector<uint32_t>& out, uint32_t& w, uint32_t& h) {
    std::vector<uint8_t> row;
    JpegJob job{data, size, &out, &row, 0, 0};
    jpeg_decompress_struct cinfo;
    JpegError err;
    if (!DecodeJpegInner(&job, &cinfo, &err)) return false;
    w = job.w;
    h = job.h;
    return true;
}

inline uint32_t Le16At(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
inline uint32_t Le32At(const uint8_t* p) { return Le16At(p) | (Le16At(p + 2) << 16); }

// stb's TGA and BMP readers fill the pixels a cut-short file lacks with zeros, however many its
// header promises: a damaged header of a few bytes would make a picture of millions of pixels,
// and take seconds to. The data must at least be able to hold the pixels the header states.
bool TgaDataPlausible(const uint8_t* d, size_t n, uint64_t w, uint64_t h) {
    if (n < 18) return false;
    const uint64_t bpp = d[16];
    const uint64_t bytes = bpp <= 8 ? 1 : (bpp + 7) / 8;
    const uint64_t palette = d[1] ? uint64_t(Le16At(d + 5)) * ((uint64_t(d[7]) + 7) / 8) : 0;
    const uint64_t head = 18 + uint64_t(d[0]) + palette;
    const uint64_t pixels = w * h;
    // Run-length types: one packet holds at most 128 pixels in a header byte and one pixel.
    const uint64_t need = d[2] >= 9 ? (pixels + 127) / 128 * (1 + bytes) : pixels * bytes;
    return n >= head + need;
}
bool BmpDataPlausible(const uint8_t* d, size_t n, uint64_t w, uint64_t h) {
    if (n < 30) return false;
    const uint32_t headerSize = Le32At(d + 14);
    const uint64_t bpp = headerSize == 12 ? Le16At(d + 24) : Le16At(d + 28);
    if (headerSize >= 40 && n >= 34) {
        const uint32_t compression = Le32At(d + 30);
        if (compression == 1 || compression == 2) return true; // run-length: left to the reader
    }
    // Rows are padded to four bytes; the last row's padding may be missing.
    const uint64_t stride = (w * bpp + 31) / 32 * 4;
    return n >= uint64_t(Le32At(d + 10)) + stride * (h - 1) + (w * bpp + 7) / 8;
}

bool DecodeStb(const uint8_t* data, size_t size, std::vector<uint32_t>& out, uint32_t& w, uint32_t& h) {
    if (size > size_t(INT32_MAX)) return false;
    int iw = 0, ih = 0, comp = 0;
    // The size the header states is checked before anything is decoded.
    if (!stbi_info_from_memory(data, static_cast<int>(size), &iw, &ih, &comp) || iw <= 0 || ih <= 0 ||
        !SizeAllowed(uint64_t(iw), uint64_t(ih)))
        return false;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        if (!BmpDataPlausible(data, size, uint64_t(iw), uint64_t(ih))) return false;
    } else if (!(size >= 2 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6')) {
        // Everything but a PNM is a TGA here, also one whose first byte (the ID length) is a 'P'.
        if (!TgaDataPlausible(data, size, uint64_t(iw), uint64_t(ih))) return false;
    }
    stbi_uc* px = stbi_load_from_memory(data, static_cast<int>(size), &iw, &ih, &comp, 4);
    if (!px) return false;
    if (iw <= 0 || ih <= 0 || !SizeAllowed(uint64_t(iw), uint64_t(ih))) {
        stbi_image_free(px);
        return false;
    }
    w = uint32_t(iw);
    h = uint32_t(ih);
    out.resize(size_t(w) * h);
    for (size_t i = 0; i < out.size(); ++i) out[i] = PackArgb(px[i * 4], px[i * 4 + 1], px[i * 4 + 2], px[i * 4 + 3]);
    stbi_image_free(px);
    return true;
}

// stb's PNM reader fills a short file's missing pixels with whatever the buffer held; a
// picture whose pixel data is cut short is damaged, so check the length the header promises.
bool PnmComplete(const uint8_t* d, size_t n) {
    if (n < 2 || d[0] != 'P' || (d[1] != '5' && d[1] != '6')) return true; // stb refuses the rest
    size_t i = 2;
    uint64_t v[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        for (;;) { // white space and comments
            while (i < n && (d[i] == ' ' || d[i] == '\t' || d[i] == '\r' || d[i] == '\n')) ++i;
            if (i < n && d[i] == '#') {
                while (i < n && d[i] != '\n' && d[i] != '\r') ++i;
                continue;
            }
            break;
        }
        if (i >= n || d[i] < '0' || d[i] > '9') return false;
        while (i < n && d[i] >= '0' && d[i] <= '9' && v[k] < (1u << 20)) v[k] = v[k] * 10 + (d[i++] - '0');
        // A number longer than that (leading zeros included) is no size of a picture, and stb's
        // own reading of it would overflow.
        if (i < n && d[i] >= '0' && d[i] <= '9') return false;
    }
    // Sixteen-bit samples overrun stb's own buffer when it narrows them: no picture of the game
    // has them, so they are refused.
    if (v[2] > 255) return false;
    ++i; // the single white-space byte before the pixels
    const uint64_t channels = d[1] == '6' ? 3 : 1;
    const uint64_t bytes = v[0] * v[1] * channels;
    return i <= n && n - i >= bytes;
}

ImageFileFormat Sniff(const uint8_t* d, size_t n) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 8 && std::memcmp(d, kPng, 8) == 0) return ImageFileFormat::Png;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageFileFormat::Jpeg;
    if (n >= 2 && d[0] == 'B' && d[1] == 'M') return ImageFileFormat::Bmp;
    if (n >= 2 && d[0] == 'P' && d[1] >= '1' && d[1] <= '6') return ImageFileFormat::Pnm;
    // TGA has no signature; whatever is left is offered to the TGA reader, which checks the
    // header fields.
    if (n >= 18) return ImageFileFormat::Tga;
    return ImageFileFormat::Unknown;
}

} // namespace

bool DecodeImage(const void* data, size_t size, std::vector<uint32_t>& argb, ImageInfo& info) {
    argb.clear();
    info = ImageInfo{};
    if (!data || size == 0) return false;
    const auto* d = static_cast<const uint8_t*>(data);
    const ImageFileFormat fmt = Sniff(d, size);
    uint32_t w = 0, h = 0;
    bool ok = false;
    switch (fmt) {
    case ImageFileFormat::Png: ok = DecodePng(d, size, argb, w, h); break;
    case ImageFileFormat::Jpeg: ok = DecodeJpeg(d, size, argb, w, h); break;
    case ImageFileFormat::Pnm:
        ok = PnmComplete(d, size) && DecodeStb(d, size, argb, w, h);
        break;
    case ImageFileFormat::Bmp:
    case ImageFileFormat::Tga: ok = DecodeStb(d, size, argb, w, h); break;
    case ImageFileFormat::Unknown: ok = false; break;
    }
    if (!ok || w == 0 || h == 0) {
        argb.clear();
        return false;
    }
    info.Width = w;
    info.Height = h;
    info.Format = fmt;
    return true;
}

} // namespace platform
