// Rendering the robot scene's clips from their descriptions (what the front end does when
// "GamePlay" loads), and mixing one device block of many voices (what the audio thread does every
// 21 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/audio/synthesizer.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "frontend/sound/voice_mixer.h"

namespace {

// The "assets" section of the robot scene, read as a shared assets file.
std::vector<std::shared_ptr<const sw::AudioClip>> robotSceneClips(sw::AssetLibrary& library) {
    // The loader below takes a path, so the section goes through a temporary file; the process id
    // in its name keeps two runs at once from writing the same one.
    std::ifstream in(std::string(STEELWING_SCENES_DIR) + "/gameplay.scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const auto path = std::filesystem::temp_directory_path() / ("steelwing-sound-bench-" + std::to_string(getpid()));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // loadAssets opens the file.
    std::ofstream(path) << scene["assets"].dump();
    std::vector<std::string> errors;
    sw::SceneLoader::loadAssets(path, library, errors);
    std::filesystem::remove(path);
    std::vector<std::shared_ptr<const sw::AudioClip>> clips;
    // The cast is sound only because the walk is asked for this one kind of asset.
    library.forEach(sw::AudioClip::assetKind, [&](const std::shared_ptr<sw::Asset>& a) {
        clips.push_back(std::static_pointer_cast<const sw::AudioClip>(a));
    });
    return clips;
}

void BM_RenderRobotSceneClips(benchmark::State& state) {
    sw::Log::setEcho(false);
    sw::AssetLibrary library;
    const auto clips = robotSceneClips(library);
    std::size_t samples = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter below reports one rendering of the clips and not the
        // sum over all passes.
        samples = 0;
        for (const auto& clip : clips) {
            sw::SynthesizedSound sound = sw::Synthesizer::render(*clip->sound, clip->length);
            samples += sound.samples.size();
            benchmark::DoNotOptimize(sound.samples.data());
        }
    }
    state.counters["clips"] = static_cast<double>(clips.size());
    state.counters["seconds_of_sound"] = static_cast<double>(samples) / sw::Synthesizer::sampleRate;
}
BENCHMARK(BM_RenderRobotSceneClips)->Unit(benchmark::kMillisecond);

void BM_MixOneBlock(benchmark::State& state) {
    // One second of a constant level at the mixer's 48000 frames a second, shared by all voices.
    auto clip = std::make_shared<sw::frontend::ClipSamples>();
    clip->frames = 48000;
    clip->samples.assign(48000, 0.25f);
    sw::frontend::MixPlan plan;
    // Ids start at 1. The fourth value climbs by 0.01 a voice, from 0.9 to 1.53 with 64 voices, so
    // no two voices have the same one.
    for (int i = 0; i < state.range(0); ++i)
        plan.voices.push_back({static_cast<uint64_t>(i + 1), clip, 0.5f, 0.9f + 0.01f * static_cast<float>(i), true, false});
    sw::frontend::VoiceMixer mixer(48000);
    // Handed over once, before the loop, so the passes time rendering alone.
    mixer.handOver(plan);
    // Two samples for each of the 1024 frames; 1024 / 48000 is the 21 ms of one block.
    std::vector<int16_t> out(2 * 1024);
    for (auto _ : state) {
        mixer.render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneBlock)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
