#pragma once
// A scene's own assets in a cooked scene file (engine/cooked_scene.h): every texture, controller,
// material, mesh, audio clip and animation clip of its library as the asset reader built it,
// written as bytes and read back into the same assets without the text or its checks.
//
// An asset that names another (a material's texture, a mesh part's material) names it by kind
// and name, found again when read in the library being filled (the scene's own assets first,
// then the shared ones), as the asset reader finds it. Kinds are written in the order the asset
// reader reads them, so a name always finds what is already read.
#include "engine/assets.h"
#include "engine/cooked_stream.h"

namespace sw {

// Writes every asset of `library` itself (not its fallback's). Refuses (through the writer) an
// asset of a kind it does not know or a reference that its name does not find.
void writeCookedAssets(const AssetLibrary& library, CookedWriter& out);
// Reads what writeCookedAssets wrote into `library`; on a fault the reader's error is set and
// what was read so far stays in `library`, for the caller to drop with it.
void readCookedAssets(CookedReader& in, AssetLibrary& library);

} // namespace sw
