// Sprites through the vertex batch into an offscreen target, headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/D3DEngine.h"
#include "engine/GVertexBuffer.h"
#include "engine/GameWindow.h"
#include "engine/MathFunctions.h"
#include "engine/SpriteFunctions.h"
#include "platform/ImageFile.h"

namespace
{
// Draws 10,000 small sprites that share one texture into a 512 by 512 render target, by two
// routes: their vertices handed straight to the global vertex buffer, and a list of sprite
// pointers given to DrawSpriteBatch. Both benchmarks use one scene, built on first use and kept
// for the whole run, and end each pass by reading back from the target.
struct Scene
{
    platform::GfxTexture* target = nullptr;
    CLoadedTexture* texture = nullptr;
    std::vector<CTexturedSprite> sprites;
};

Scene& Setup()
{
    static Scene scene;
    // The target doubles as the mark that the scene is built, so later calls skip the window and
    // device start-up.
    if (scene.target)
        return scene;
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    InitTrigTables();
    CreateGameWindow(true);
    auto& engine = GetD3DEngine();
    if (!engine.Init(512, 512, true))
        throw std::runtime_error("no device");
    engine.CreateRenderTarget("rt_bench", 512, 512, platform::PixelFormat::X8R8G8B8);
    scene.target = engine.GetTexture("rt_bench");
    GlobalVertexBuffer().Init(5000, true);

    // A small texture of our own, registered like a loaded file.
    platform::DecodedImage image;
    image.width = image.height = 8;
    // One level of 8 * 8 pixels at 4 bytes each, 256 bytes, every byte 200.
    image.levels.emplace_back(8 * 8 * 4, uint8_t(200));
    auto texture = std::make_unique<GTexture9>();
    texture->name = "bench.dds";
    texture->texture = engine.Device()->CreateTextureFromImage(image, false);
    engine.AddTexture(std::move(texture));
    // Found under the name it was just registered with, so AddTexture has to come first.
    scene.texture = FindOrLoadTexture("bench.dds");

    scene.sprites.resize(10000);
    for (size_t i = 0; i < scene.sprites.size(); ++i)
    {
        auto& sprite = scene.sprites[i];
        sprite.texture = scene.texture;
        sprite.width = sprite.height = 6;
        sprite.angle = float(i % 360);
        // Spreads the sprites over positions 0 to 499 on both axes, inside the target: sprite 100
        // lands at 700 % 500 = 200 and 1300 % 500 = 300.
        sprite.SetPosition(float(i * 7 % 500), float(i * 13 % 500));
    }
    return scene;
}

void Finish()
{
    std::vector<uint8_t> pixel;
    // Without this wait a pass could end with its drawing merely queued, and the time would leave
    // out the GPU's work.
    GetD3DEngine().Device()->ReadPixels(Setup().target, {0, 0, 1, 1}, pixel); // waits for the GPU
}

void BM_SpritesThroughVertexBuffer(benchmark::State& state)
{
    Scene& scene = Setup();
    auto& device = *GetD3DEngine().Device();
    device.SetRenderTarget(scene.target);
    GVertexBuffer& batch = GlobalVertexBuffer();
    for (auto _ : state)
    {
        SetBatchTexture(&scene.texture);
        for (const auto& sprite : scene.sprites)
            batch.AddVertices(sprite.vertices.data(), 4);
        // Sends out the vertices still held in the batch, so they are drawn before the read back
        // in Finish.
        batch.Flush();
        Finish();
    }
    device.SetRenderTarget(nullptr);
    state.SetItemsProcessed(state.iterations() * int64_t(scene.sprites.size()));
}
BENCHMARK(BM_SpritesThroughVertexBuffer)->Unit(benchmark::kMillisecond);

void BM_DrawCallsPer10000Sprites(benchmark::State& state)
{
    Scene& scene = Setup();
    auto& device = *GetD3DEngine().Device();
    device.SetRenderTarget(scene.target);
    std::vector<CTexturedSprite*> list;
    uint64_t calls = 0;
    for (auto _ : state)
    {
        for (auto& sprite : scene.sprites)
            list.push_back(&sprite);
        // The device's count keeps running, so the difference gives this pass alone; the counter
        // reports the last pass, not a sum.
        const uint64_t before = device.Stats().drawCalls;
        DrawSpriteBatch(list);
        calls = device.Stats().drawCalls - before;
        Finish();
    }
    device.SetRenderTarget(nullptr);
    state.counters["draw_calls"] = double(calls);
    state.SetItemsProcessed(state.iterations() * int64_t(scene.sprites.size()));
}
BENCHMARK(BM_DrawCallsPer10000Sprites)->Unit(benchmark::kMillisecond);
} // namespace
