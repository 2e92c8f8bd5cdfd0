// Pictures decoded from cached blocks, kept by path: a picture file is decoded into a texture at
// most once per cached block, and decoded again only when the cache holds a new block for the
// path (a reload). The fighters' frame pictures and the enemies' frame pictures each keep one.
//
// Threads: one short lock per table, taken after the render lock. Textures are created and
// released inside it, so callers that create textures under the render lock keep doing so.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "shell/FileCache.h"

namespace platform {
class Texture;
}

// One decoded picture. Texture is null when the block's bytes are not a picture.
struct DecodedPicture {
    std::weak_ptr<const FileBlock> Block;
    const FileBlock* BlockAddress = nullptr;
    platform::Texture* Texture = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
};

class DecodedPictureTable {
public:
    // A full table (`limit` entries) is emptied before the next picture goes in.
    explicit DecodedPictureTable(size_t limit);
    // The table's own reference of every picture goes with it.
    ~DecodedPictureTable();
    DecodedPictureTable(const DecodedPictureTable&) = delete;
    DecodedPictureTable& operator=(const DecodedPictureTable&) = delete;

    // The decoded picture of `block`, kept under `path`. A texture in the result carries one
    // reference for the caller (release it with platform::ReleaseTexture).
    DecodedPicture Decode(const std::string& path, const std::shared_ptr<const FileBlock>& block);
    // Releases the table's reference of every picture and empties it.
    void Clear();
    // Releases, in every table, the pictures whose file the cache has let go: they can never be
    // handed out again. (Each table also drops them itself before its next new picture.)
    static void ReleaseDroppedEverywhere();

private:
    void ClearLocked();
    void ReleaseDroppedLocked();

    size_t limit_;
    std::mutex lock_;
    std::map<std::string, DecodedPicture> pictures_;  // each texture holds one table reference
};
