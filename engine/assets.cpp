#include "engine/assets.h"

namespace sw {

void AssetLibrary::add(std::string_view kind, std::shared_ptr<Asset> asset) {
    std::string name = asset->name();
    assets_[{std::string(kind), std::move(name)}] = std::move(asset);
}

std::shared_ptr<Asset> AssetLibrary::find(std::string_view kind, const std::string& name) const {
    auto it = assets_.find(std::pair<std::string, std::string>(std::string(kind), name));
    if (it != assets_.end()) return it->second;
    return fallback_ ? fallback_->find(kind, name) : nullptr;
}

} // namespace sw
