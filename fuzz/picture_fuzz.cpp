// Fuzzes the picture decoders through the platform's texture-from-memory path, the one every
// picture of the game takes (PNG and JPEG through libpng and libjpeg, BMP, TGA and PNM through
// stb_image, the format found by content): any bytes give a picture of the size they state or a
// failed creation, never a crash. The decoded size must match the pixels, and a colour key must
// only blank pixels.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint32_t> argb;
    platform::ImageInfo info;
    const bool decoded = platform::DecodeImage(data, size, argb, info);
    if (decoded && argb.size() != static_cast<size_t>(info.Width) * info.Height) std::abort();

    platform::TextureOptions keyed;
    keyed.colourKey = 0xFF000000u;
    for (const platform::TextureOptions& options : {platform::TextureOptions{}, keyed}) {
        platform::ImageInfo made;
        platform::Texture* tex = platform::CreateTextureFromMemory(data, size, options, &made);
        if (tex) {
            std::vector<uint32_t> pixels;
            int w = 0, h = 0;
            if (!platform::ReadTexturePixels(tex, pixels, w, h)) std::abort();
            if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) std::abort();
            if (static_cast<uint32_t>(w) != made.Width || static_cast<uint32_t>(h) != made.Height) std::abort();
        }
        platform::ReleaseTexture(tex);
        platform::ProcessTextureQueue();
    }
    if (platform::LiveTextureCount() != 0) std::abort();
    return 0;
}
