// Pictures decoded from cached blocks (see DecodedPictures.h).
#include "shell/DecodedPictures.h"

#include <algorithm>
#include <vector>

#include "platform/Graphics.h"

namespace {

// Every table alive, for the sweep of dropped pictures. Never destroyed: tables are statics of
// several files, destroyed at exit in an order of their own.
struct TableList {
    std::mutex lock;
    std::vector<DecodedPictureTable*> tables;
};
TableList& Tables() {
    static TableList* list = new TableList;
    return *list;
}

} // namespace

DecodedPictureTable::DecodedPictureTable(size_t limit) : limit_(limit) {
    TableList& list = Tables();
    std::lock_guard<std::mutex> lock(list.lock);
    list.tables.push_back(this);
}

void DecodedPictureTable::ClearLocked() {
    for (auto& entry : pictures_) platform::ReleaseTexture(entry.second.Texture);
    pictures_.clear();
}

DecodedPictureTable::~DecodedPictureTable() {
    {
        TableList& list = Tables();
        std::lock_guard<std::mutex> lock(list.lock);
        list.tables.erase(std::remove(list.tables.begin(), list.tables.end(), this), list.tables.end());
    }
    ClearLocked();
}

void DecodedPictureTable::ReleaseDroppedLocked() {
    for (auto old = pictures_.begin(); old != pictures_.end();) {
        if (old->second.Block.expired()) {
            platform::ReleaseTexture(old->second.Texture);
            old = pictures_.erase(old);
        } else {
            ++old;
        }
    }
}

void DecodedPictureTable::ReleaseDroppedEverywhere() {
    TableList& list = Tables();
    std::lock_guard<std::mutex> listLock(list.lock);
    for (DecodedPictureTable* t : list.tables) {
        std::lock_guard<std::mutex> lock(t->lock_);
        t->ReleaseDroppedLocked();
    }
}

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
    ReleaseDroppedLocked();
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
