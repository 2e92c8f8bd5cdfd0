// Pictures decoded from cached blocks (see DecodedPictures.h).
#include "shell/DecodedPictures.h"

#include "platform/Graphics.h"

void DecodedPictureTable::ClearLocked() {
    for (auto& entry : pictures_) platform::ReleaseTexture(entry.second.Texture);
    pictures_.clear();
}

DecodedPictureTable::~DecodedPictureTable() { ClearLocked(); }

void DecodedPictureTable::Clear() {
    std::lock_guard<std::mutex> lock(lock_);
    ClearLocked();
}

DecodedPicture DecodedPictureTable::Decode(const std::string& path, const std::shared_ptr<const FileBlock>& block) {
    std::lock_guard<std::mutex> lock(lock_);
    auto it = pictures_.find(path);
    if (it != pictures_.end()) {
        if (it->second.BlockAddress == block.get() && it->second.Block.lock() == block) {
            if (it->second.Texture) platform::TextureAddRef(it->second.Texture);
            return it->second;
        }
        platform::ReleaseTexture(it->second.Texture);
        pictures_.erase(it);
    }
    // Pictures whose file the cache has let go (a cleared cache, a reload) can never be handed
    // out again: they go before a new one comes in, so the table holds only live files.
    for (auto old = pictures_.begin(); old != pictures_.end();) {
        if (old->second.Block.expired()) {
            platform::ReleaseTexture(old->second.Texture);
            old = pictures_.erase(old);
        } else {
            ++old;
        }
    }
    if (pictures_.size() >= limit_) ClearLocked();
    DecodedPicture pic;
    pic.Block = block;
    pic.BlockAddress = block.get();
    platform::ImageInfo info;
    pic.Texture = platform::CreateTextureFromMemory(block->Data, static_cast<size_t>(block->Header > 0 ? block->Header : 0),
                                                    platform::TextureOptions{}, &info);
    if (pic.Texture) {
        pic.Width = static_cast<int32_t>(info.Width);
        pic.Height = static_cast<int32_t>(info.Height);
    }
    pictures_.emplace(path, pic);
    if (pic.Texture) platform::TextureAddRef(pic.Texture);
    return pic;
}
