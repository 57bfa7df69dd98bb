/*
 * Hands out making numbers and keeps assets by kind and name in an ordered map, with a hashed
 * index pointing into that map's nodes for find(). Names missing here are looked for in the
 * fallback, which the library does not own, so it must outlive its use.
 */
#include "engine/assets.h"

#include <atomic>

namespace sw {

uint64_t MakingOrder::next() {
    static std::atomic<uint64_t> made{0};
    return ++made;
}

AssetLibrary::AssetLibrary(const AssetLibrary& other) : assets_(other.assets_), fallback_(other.fallback_) {
    for (const auto& [key, asset] : assets_) index_.emplace(Key{key.first, key.second}, &asset);
}

AssetLibrary& AssetLibrary::operator=(const AssetLibrary& other) {
    // The temporary copy indexes its own nodes, and the move carries those nodes over, so the
    // pointers stay good.
    if (this != &other) *this = AssetLibrary(other);
    return *this;
}

void AssetLibrary::add(std::string_view kind, std::shared_ptr<Asset> asset) {
    std::string name = asset->name();
    // Replacing an asset keeps the node and its key, so the index entry still holds and only a new
    // name needs one.
    const auto [at, added] = assets_.insert_or_assign({std::string(kind), std::move(name)}, std::move(asset));
    if (added) index_.emplace(Key{at->first.first, at->first.second}, &at->second);
}

std::shared_ptr<Asset> AssetLibrary::find(std::string_view kind, const std::string& name) const {
    auto it = index_.find(Key{kind, name});
    if (it != index_.end()) return *it->second;
    return fallback_ ? fallback_->find(kind, name) : nullptr;
}

void AssetLibrary::forEach(std::string_view kind,
                           const std::function<void(const std::shared_ptr<Asset>&)>& visit) const {
    for (const auto& [key, asset] : assets_)
        if (key.first == kind) visit(asset);
    if (!fallback_) return;
    fallback_->forEach(kind, [&](const std::shared_ptr<Asset>& asset) {
        if (!index_.contains(Key{kind, asset->name()}))
            visit(asset);
    });
}

} // namespace sw
