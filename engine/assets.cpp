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

void AssetLibrary::forEach(std::string_view kind,
                           const std::function<void(const std::shared_ptr<Asset>&)>& visit) const {
    for (const auto& [key, asset] : assets_)
        if (key.first == kind) visit(asset);
    if (!fallback_) return;
    fallback_->forEach(kind, [&](const std::shared_ptr<Asset>& asset) {
        if (assets_.find(std::pair<std::string, std::string>(std::string(kind), asset->name())) == assets_.end())
            visit(asset);
    });
}

} // namespace sw
