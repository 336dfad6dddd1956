/*
 * Exercises the drawing engine on the test device and judges it by the pixels drawn, the textures
 * handed out and the lines in the draw and error logs. A test writes small files under home_, has
 * the engine scan the folder and then asks for names; a texture is loaded at its first request and
 * stays until ReleaseTextures or Restore. After a device loss Restore releases what hangs on the
 * device, and the caller then rebuilds render targets, textures, vertex buffer and effects. The
 * fixture's tests share the engine GetD3DEngine returns, so a replaced hook has to be put back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GfxTestSupport.h"
#include "engine/CLoadedTexture.h"
#include "engine/CTexturedSprite.h"
#include "engine/D3DEngine.h"
#include "engine/GShaderEffect.h"
#include "engine/GVertexBuffer.h"
#include "engine/ScreenSize.h"
#include "platform/GfxTexture.h"
#include "platform/ImageFile.h"

using platform::GfxResult;
using testsupport::GfxFixture;
using testsupport::MakeBmp;
using testsupport::WriteFile;

namespace
{
// Counts overlapping matches too, since the search resumes one character after each hit: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The colour is alpha, red, green, blue from the top byte down. The size also sets the length of
// the file, which the test of kept textures uses.
std::string SolidBmp(uint32_t argb, int size = 2)
{
    return MakeBmp(size, size, std::vector<uint32_t>(size_t(size * size), argb));
}

void DrawTextured(platform::GfxTexture* texture, float left, float top, float size)
{
    CTexturedSprite sprite;
    sprite.width = sprite.height = size;
    // A sprite is placed by its centre, so half the size is added to the corner. At (0, 0) with
    // size 4 it covers pixels 0 to 3, and the tests read one well inside.
    sprite.SetPosition(left + size / 2, top + size / 2);
    GetD3DEngine().SetTexture(texture);
    // The qualified call runs the base class's drawing and no override, so the texture bound just
    // above is the one drawn and the sprite needs no handle of its own.
    sprite.BaseSprite::Draw();
}
} // namespace

class D3DEngineTest : public GfxFixture
{
protected:
    D3DEngine& Engine() { return GetD3DEngine(); }
};

TEST_F(D3DEngineTest, RenderTargetsFollowTheScreenSize)
{
    struct Case
    {
        int screenWidth, screenHeight, width, height;
    };
    // Each side is rounded up to a power of two by itself: 1280 gives 2048, while 1024 stays and
    // 768 gives 1024.
    for (const Case c : {Case{1280, 1024, 2048, 1024}, Case{1024, 768, 1024, 1024}})
    {
        // Set before the targets are made, because they take their size from it at creation.
        ScreenSize() = {c.screenWidth, c.screenHeight};
        Engine().CreateGameRenderTargets();
        for (const char* name :
             {"rt_offscreen1", "rt_offscreen2", "rt_transition", "rt_distortion", "rt_selection"})
        {
            platform::GfxTexture* target = Engine().GetTexture(name);
            ASSERT_NE(target, nullptr) << name;
            EXPECT_TRUE(target->IsRenderTarget());
            EXPECT_EQ(target->Width(), c.width) << name;
            EXPECT_EQ(target->Height(), c.height) << name;
        }
        // The ship target stays at 512 for both screen sizes. The selection target has an alpha
        // channel and the offscreen one has none.
        EXPECT_EQ(Engine().GetTexture("rt_ship")->Width(), 512);
        EXPECT_EQ(Engine().GetTexture("rt_selection")->Format(), platform::PixelFormat::A8R8G8B8);
        EXPECT_EQ(Engine().GetTexture("rt_offscreen1")->Format(), platform::PixelFormat::X8R8G8B8);
        // Needed between the cases: a target whose name is taken is not made again, so the second
        // case would meet the sizes of the first.
        Engine().ReleaseTextures();
    }
    // An exact power of two stays as it is and one pixel more takes the next: 1024 stays 1024,
    // 1025 becomes 2048.
    const std::pair<int, int> sides[] = {
        {800, 1024}, {1024, 1024}, {1025, 2048}, {2048, 2048}, {2049, 4096}};
    for (const auto& [screen, side] : sides)
    {
        EXPECT_EQ(D3DEngine::RenderTargetSide(screen), side) << screen;
    }
}

TEST_F(D3DEngineTest, DuplicateRenderTargetIsLoggedAndTheFirstKept)
{
    Engine().CreateRenderTarget("rt_ship", 512, 512, platform::PixelFormat::A8R8G8B8);
    platform::GfxTexture* first = Engine().GetTexture("rt_ship");
    // The second request differs in size, yet the pointer and the count stay the same: the first
    // target is neither replaced nor resized, and code holding it can go on using it.
    Engine().CreateRenderTarget("rt_ship", 64, 64, platform::PixelFormat::A8R8G8B8);
    EXPECT_EQ(Engine().GetTexture("rt_ship"), first);
    EXPECT_EQ(Engine().TextureCount(), 1u);
    EXPECT_NE(ErrorText().find("Error!, render target duplicate name [rt_ship]"),
              std::string::npos);
}

TEST_F(D3DEngineTest, TheFirstScannedFolderWinsAndSubFoldersAreSearched)
{
    const std::string first = home_ / "first", second = home_ / "second";
    // The two files differ in case and in colour, so the pixel drawn later tells both that the
    // case is ignored and which folder was used.
    WriteFile(first + "/Same.bmp", SolidBmp(0xFFFF0000));
    WriteFile(second + "/same.bmp", SolidBmp(0xFF00FF00));
    WriteFile(second + "/deeper/inner/only.bmp", SolidBmp(0xFF0000FF));
    Engine().ScanTextureFolder(first);
    Engine().ScanTextureFolder(second);
    Engine().ScanTextureFolder(first); // listed once
    // A folder's sub-folders are listed right after it, outermost first, and the order of this
    // list is the order of the search.
    EXPECT_EQ(
        Engine().TextureFolders(),
        (std::vector<std::string>{first, second, second + "/deeper", second + "/deeper/inner"}));

    DrawTextured(Engine().GetTexture("same.bmp"), 0, 0, 4);
    DrawTextured(Engine().GetTexture("only.bmp"), 8, 0, 4);
    EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u) << "names match case-insensitively, first folder first";
    EXPECT_EQ(Pixel(9, 1), 0xFF0000FFu);
}

// A name held in a string finds the texture the name finds, loading it on first use; a
// missing one is none.
TEST_F(D3DEngineTest, ANameInAStringFindsTheSameTexture)
{
    WriteFile(home_ / "found.bmp", SolidBmp(0xFF00FF00));
    Engine().ScanTextureFolder(home_.str());
    // Asked for by string first, so this call does the loading and the lookup by plain name below
    // has to return the same pointer.
    platform::GfxTexture* byString = Engine().GetTextureStr(std::string("found.bmp"));
    ASSERT_NE(byString, nullptr);
    EXPECT_EQ(Engine().GetTexture("found.bmp"), byString);
    EXPECT_EQ(Engine().GetTextureStr(std::string("absent.bmp")), nullptr);
}

TEST_F(D3DEngineTest, MissingTexturesAreLoggedEveryTimeAndBindNothing)
{
    Engine().ScanTextureFolder(home_.str());
    EXPECT_EQ(Engine().GetTexture("nope.dds"), nullptr);
    EXPECT_EQ(Engine().GetTexture("nope.dds"), nullptr);
    Engine().SetTextureByName("nope.dds");
    EXPECT_EQ(Engine().GetTexture(""), nullptr);
    const std::string log = DrawLog();
    // Two direct lookups and the one inside SetTextureByName make three. The "locate" line comes
    // from SetTextureByName alone, and the blank name has a message of its own.
    EXPECT_EQ(Count(log, "Failed to create texture: nope.dds \n"), 3u);
    EXPECT_EQ(Count(log, "Failed to locate texture: nope.dds"), 1u);
    EXPECT_EQ(Count(log, "Attempt to create blank texture"), 1u);
    EXPECT_EQ(Device().GetTexture(0), nullptr);
    // A failed search leaves no entry behind, which is why every request searches and logs again.
    EXPECT_FALSE(Engine().HasTexture("nope.dds"));
}

TEST_F(D3DEngineTest, UndecodableFileIsLoggedOnceAndDrawsUntextured)
{
    WriteFile(home_ / "garbage.dds", "DDS this is not an image");
    Engine().ScanTextureFolder(home_.str());
    EXPECT_EQ(Engine().GetTexture("garbage.dds"), nullptr);
    EXPECT_EQ(Engine().GetTexture("garbage.dds"), nullptr);
    // Unlike a missing file, an undecodable one is stored as an entry without a picture. The
    // second request finds that entry, so the file is not decoded or logged again.
    EXPECT_TRUE(Engine().HasTexture("garbage.dds"));
    EXPECT_EQ(Count(ErrorText(), "Error creating texture:[garbage.dds]"), 1u);

    CTexturedSprite sprite;
    sprite.SetTexture("garbage.dds");
    ASSERT_NE(sprite.texture, nullptr);
    // The handle exists although its picture does not, so a non-null handle is no proof of a
    // texture. Drawing copes with it and fills the sprite with its own colour, here 0xFF204060.
    EXPECT_EQ(sprite.texture->texture, nullptr);
    sprite.width = sprite.height = 4;
    sprite.SetColor(255, 0x20, 0x40, 0x60);
    sprite.SetPosition(2, 2);
    sprite.Draw();
    EXPECT_EQ(Pixel(1, 1), 0xFF204060u);
}

// A picture decoded ahead draws as one decoded on first use, is taken only once (the file
// changing afterwards is not seen, as with any loaded texture), and a broken one is logged
// the same way.
TEST_F(D3DEngineTest, PrefetchedPicturesBecomeTheSameTexturesAsLoadedOnes)
{
    WriteFile(home_ / "early.bmp", SolidBmp(0xFF00FF00));
    WriteFile(home_ / "broken.dds", "DDS this is not an image");
    // Prefetching works before any folder is scanned, and the name may differ in case from both
    // the file and the later request.
    Engine().PrefetchTexture(home_.str(), "Early.BMP");
    Engine().PrefetchTexture(home_.str(), "broken.dds");
    Engine().PrefetchTexture(home_.str(), "absent.bmp");
    // Neither this name nor the absent one has a result to check here; prefetching must simply get
    // past them and leave the other pictures usable.
    Engine().PrefetchTexture(home_.str(), "../escape.bmp");
    Engine().ScanTextureFolder(home_.str());

    platform::GfxTexture* early = Engine().GetTexture("early.bmp");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(Engine().GetTexture("early.bmp"), early);
    DrawTextured(early, 0, 0, 4);
    EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);

    EXPECT_EQ(Engine().GetTexture("broken.dds"), nullptr);
    EXPECT_EQ(Count(ErrorText(), "Error creating texture:[broken.dds]"), 1u);
    EXPECT_EQ(Engine().GetTexture("absent.bmp"), nullptr);
    // The one line belongs to the GetTexture call above, so prefetching an absent file does not
    // log this failure itself.
    EXPECT_EQ(Count(DrawLog(), "Failed to create texture: absent.bmp \n"), 1u);
}

// Test runs keep the textures made from the install's files when they are released; one
// whose file changed since is made from its new picture, and other folders' are not kept.
TEST_F(D3DEngineTest, KeptFileTexturesComeBackUntilTheirFileChanges)
{
    const std::filesystem::path kept = home_ / "kept";
    std::filesystem::create_directories(kept);
    WriteFile(kept / "ship.bmp", SolidBmp(0xFF00FF00));
    WriteFile(home_ / "other.bmp", SolidBmp(0xFF0000FF));
    // Named before the textures are loaded. Only the files of this folder are kept; home_ is
    // scanned as well, so that other.bmp can be found and compared.
    Engine().KeepFileTextures(kept.string());
    Engine().ScanTextureFolder(kept.string());
    Engine().ScanTextureFolder(home_.str());
    platform::GfxTexture* first = Engine().GetTexture("ship.bmp");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(Engine().GetTexture("other.bmp"), nullptr);
    Engine().ReleaseTextures();
    EXPECT_EQ(Engine().GetTexture("ship.bmp"), first) << "the kept texture, not a new one";
    DrawTextured(first, 0, 0, 4);
    EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);

    Engine().ReleaseTextures();
    // Drawn at 4 by 4 instead of 2 by 2, so the file changes in length as well as content and the
    // change does not rest on the clock alone.
    WriteFile(kept / "ship.bmp", SolidBmp(0xFFFF0000, 4));
    // Keeps its length, so if this texture had been kept, the old blue could have come back.
    // Yellow shows that it was read from the file again.
    WriteFile(home_ / "other.bmp", SolidBmp(0xFFFFFF00));
    platform::GfxTexture* changed = Engine().GetTexture("ship.bmp");
    ASSERT_NE(changed, nullptr);
    DrawTextured(changed, 8, 0, 4);
    EXPECT_EQ(Pixel(9, 1), 0xFFFF0000u);
    DrawTextured(Engine().GetTexture("other.bmp"), 16, 0, 4);
    EXPECT_EQ(Pixel(17, 1), 0xFFFFFF00u) << "a file of another folder, rewritten to the same size";
}

TEST_F(D3DEngineTest, TextureNamesCannotLeaveTheTextureFolders)
{
    // The file really exists one level above the scanned folder, so a name simply joined to the
    // folder's path would find it. The null below therefore means that the name was refused.
    WriteFile(home_ / "secret.bmp", SolidBmp(0xFFFFFFFF));
    WriteFile(home_ / "textures/inside.bmp", SolidBmp(0xFFFFFFFF));
    Engine().ScanTextureFolder(home_ / "textures");
    EXPECT_NE(Engine().GetTexture("inside.bmp"), nullptr);
    EXPECT_EQ(Engine().GetTexture("../secret.bmp"), nullptr);
    EXPECT_EQ(Engine().GetTexture("/etc/hostname"), nullptr);
}

TEST_F(D3DEngineTest, JpegNamesGetAFullMipChain)
{
    std::vector<uint8_t> rgba(16 * 8 * 4, 200);
    ASSERT_TRUE(platform::SaveJpeg(home_ / "photo.jpg", 16, 8, rgba));
    WriteFile(home_ / "flat.bmp", SolidBmp(0xFFFFFFFF, 16));
    Engine().ScanTextureFolder(home_.str());
    ASSERT_NE(Engine().GetTexture("photo.jpg"), nullptr);
    // The levels are 16x8, 8x4, 4x2, 2x1 and 1x1, halved until both sides are 1. The bitmap of
    // similar size gets only its own picture.
    EXPECT_EQ(Engine().GetTexture("photo.jpg")->Levels(), 5);
    EXPECT_EQ(Engine().GetTexture("flat.bmp")->Levels(), 1);
}

TEST_F(D3DEngineTest, RedundantBlendChangesAreSkipped)
{
    // Read afresh at each call and compared with the value at the start, because the device's
    // counter need not begin at zero.
    const auto changes = [&] { return Device().Stats().blendChanges; };
    const auto before = changes();
    Engine().SetAdditiveBlending();
    Engine().SetAdditiveBlending();
    // Of the two calls only the first reaches the device. This counts on the test starting in
    // another blend mode.
    EXPECT_EQ(changes(), before + 1);
    EXPECT_EQ(Engine().BlendMode(), 1u);
    EXPECT_EQ(Device().DestinationBlend(), platform::BlendFactor::One);
    Engine().SetNormalBlending();
    Engine().SetNormalBlending();
    EXPECT_EQ(changes(), before + 2);
    EXPECT_EQ(Device().DestinationBlend(), platform::BlendFactor::InvSrcAlpha);
}

TEST_F(D3DEngineTest, BeginSceneKeepsThePictureAndStartsInNormalBlending)
{
    Device().Clear(0xFF808080);
    Engine().SetAdditiveBlending();
    // Does not clear, so the grey survives, but it does reset the blending. A caller who wants
    // additive drawing has to set it after this call.
    Engine().BeginScene();
    EXPECT_TRUE(Engine().SceneOpen());
    EXPECT_EQ(Pixel(0, 0), 0xFF808080u);
    EXPECT_EQ(Device().DestinationBlend(), platform::BlendFactor::InvSrcAlpha);
    Engine().EndScene();
    EXPECT_FALSE(Engine().SceneOpen());
}

TEST_F(D3DEngineTest, PrimitivesDrawWhereDocumented)
{
    // Right and bottom are exclusive: from 2 to 6 the pixels 2 to 5 are filled, and 1 and 6 stay
    // black.
    Engine().DrawFilledRect(0xFFFF0000, GRect{2, 2, 6, 6});
    EXPECT_EQ(Pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(Pixel(1, 2), 0xFF000000u);
    EXPECT_EQ(Pixel(6, 5), 0xFF000000u);

    Engine().DrawLine(0xFF00FF00, 20, 20, 40, 20);
    EXPECT_EQ(Pixel(30, 20), 0xFF00FF00u);
    EXPECT_EQ(Pixel(30, 22), 0xFF000000u);

    Engine().DrawRect(0xFF0000FF, GRect{50, 50, 60, 60});
    EXPECT_EQ(Pixel(55, 50), 0xFF0000FFu);
    EXPECT_EQ(Pixel(50, 55), 0xFF0000FFu);
    // The middle stays black because DrawRect draws only the outline, unlike DrawFilledRect.
    EXPECT_EQ(Pixel(55, 55), 0xFF000000u);

    // The frame is drawn additively, so its pixels are only required to differ from black. Normal
    // blending is set again before the next drawing, which is compared exactly.
    Engine().SetAdditiveBlending();
    Engine().DrawThickFrame(GRect{100, 100, 140, 140}, 4);
    Engine().SetNormalBlending();
    EXPECT_NE(Pixel(120, 100), 0xFF000000u);
    EXPECT_NE(Pixel(100, 120), 0xFF000000u);
    EXPECT_EQ(Pixel(120, 120), 0xFF000000u);

    Engine().DrawLineSprite(0xFFFFFFFF, 2, 200, 150, 200, 190);
    // Sampled halfway along the line and then four pixels to its side, which leaves room for its
    // width.
    EXPECT_EQ(Pixel(200, 170), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(204, 170), 0xFF000000u);
}

TEST_F(D3DEngineTest, ScreenshotIsTheBackBufferAsBmp)
{
    Engine().DrawFilledRect(0xFFFF0000, GRect{0, 0, 10, 5});
    const std::string path = home_ / "shot.bmp";
    // Only notes the path; the picture is written by the Flip below, which also clears the pending
    // flag. Until then there is no file to read.
    Engine().RequestScreenshot(path);
    Engine().Flip();
    EXPECT_FALSE(Engine().ScreenshotPending());
    std::string error;
    const auto image = platform::DecodeImageFile(path, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, testsupport::kGfxWidth);
    ASSERT_EQ(image->height, testsupport::kGfxHeight);
    const auto& px = image->levels[0];
    // Pixels are four bytes with red first, in rows from the top, so (9, 4) starts at byte (4 *
    // width + 9) * 4. That is the last pixel inside the red rectangle.
    const auto at = [&](int x, int y) { return &px[size_t(y * image->width + x) * 4]; };
    EXPECT_EQ(at(0, 0)[0], 255);
    EXPECT_EQ(at(0, 0)[1], 0);
    EXPECT_EQ(at(9, 4)[0], 255);
    EXPECT_EQ(at(0, 5)[0], 0) << "the top of the screen is the top of the file";
}

TEST_F(D3DEngineTest, OffscreenImageSavesARectangleAsJpeg)
{
    // The picture is taken from the target named rt_offscreen2. It does not exist yet, so the call
    // logs that and returns.
    Engine().SaveOffscreenImage(home_ / "missing.jpg", GRect{0, 0, 8, 8});
    EXPECT_NE(DrawLog().find("Failed to find image texture for saving"), std::string::npos);

    Engine().CreateRenderTarget("rt_offscreen2", 64, 64, platform::PixelFormat::X8R8G8B8);
    platform::GfxTexture* target = Engine().GetTexture("rt_offscreen2");
    Device().SetRenderTarget(target);
    Device().Clear(0xFF0000FF);
    Engine().DrawFilledRect(0xFF00FF00, GRect{16, 16, 48, 24});
    // Null makes the back buffer the target again, so the picture is finished before it is saved.
    Device().SetRenderTarget(nullptr);

    const std::string path = home_ / "image.jpg";
    // The rectangle is 32 by 16 pixels. The green band covers rows 16 to 23 of the target, which
    // become the upper eight rows of the file, with the blue below.
    Engine().SaveOffscreenImage(path, GRect{16, 16, 48, 32});
    std::string error;
    const auto image = platform::DecodeImageFile(path, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 16);
    const auto& px = image->levels[0];
    // Row 2, column 16, green byte; the next check takes the blue byte of row 13. JPEG loses some
    // precision, so a bright value is enough and both points lie away from the edge between the
    // colours.
    EXPECT_GT(px[size_t(2 * 32 + 16) * 4 + 1], 200) << "green band at the top";
    EXPECT_GT(px[size_t(13 * 32 + 16) * 4 + 2], 200) << "blue below";

    // Reaches to 80 on a target of 64 pixels. It is not cut down to fit: the save fails as a whole
    // and leaves no file.
    Engine().SaveOffscreenImage(home_ / "outside.jpg", GRect{60, 60, 80, 80});
    EXPECT_NE(ErrorText().find("Error saving image"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home_ / "outside.jpg"));
}

TEST_F(D3DEngineTest, RestoreReleasesDeviceObjectsAndTheGameRebuildsThem)
{
    WriteFile(home_ / "ship.bmp", SolidBmp(0xFF00FF00));
    Engine().ScanTextureFolder(home_.str());
    CLoadedTexture* handle = FindOrLoadTexture("ship.bmp");
    ASSERT_NE(handle->texture, nullptr);
    Engine().CreateGameRenderTargets();
    GlobalVertexBuffer().Init(5000, true);
    WriteFile(home_ / "glow.fx", "@fragment\nvoid main() { fragColor = vColor; }\n");
    GShaderEffect effect;
    GShaderEffect::Load(home_ / "glow.fx", effect);
    ASSERT_NE(effect.effect, nullptr);
    // Stands in for the text renderer and only notes that it was told to let go of its device
    // objects.
    struct RecordRelease final : D3DEngine::TextRendererHooks
    {
        bool released = false;
        void ReleaseForReset() override { released = true; }
    } textRenderer;
    {
        // Installed for the inner block only, so the engine does not keep a pointer to the local
        // textRenderer after the test.
        ScopedHook<D3DEngine::TextRendererHooks> installed(Engine().TextRendererRelease(),
                                                           textRenderer);
        Engine().SimulateDeviceLoss();
        // A lost device reports this until Restore has succeeded, after which the level is Ok
        // again.
        EXPECT_EQ(Engine().TestCooperativeLevel(), GfxResult::DeviceNotReset);
        ASSERT_TRUE(Engine().Restore());
    }
    EXPECT_TRUE(textRenderer.released);
    EXPECT_EQ(Engine().TestCooperativeLevel(), GfxResult::Ok);
    EXPECT_EQ(Engine().TextureCount(), 0u);
    // The handle itself outlives the release and only its texture becomes null. Code that keeps
    // handles stays valid but has to expect no picture until the reload.
    EXPECT_EQ(handle->texture, nullptr);
    EXPECT_EQ(effect.effect, nullptr);
    EXPECT_FALSE(GlobalVertexBuffer().HasDeviceBuffers());
    const std::string log = DrawLog();
    EXPECT_LT(log.find("D3DEngine Restore called"), log.find("D3DEngine Restore worked ok"));

    // What the frame loop does next.
    Engine().CreateGameRenderTargets();
    // Fills the existing handles again, so the one taken before the loss can be drawn below
    // without another lookup.
    ReloadAllTextures();
    GlobalVertexBuffer().Init(5000, true);
    GShaderEffect::Load(home_ / "glow.fx", effect);
    ASSERT_NE(handle->texture, nullptr);
    EXPECT_NE(Engine().GetTexture("rt_offscreen1"), nullptr);
    EXPECT_NE(effect.effect, nullptr);
    CTexturedSprite sprite;
    sprite.texture = handle;
    sprite.width = sprite.height = 4;
    sprite.SetPosition(2, 2);
    sprite.Draw();
    EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);
}

TEST_F(D3DEngineTest, WithoutATextRendererTheNullHookLetsRestoreReleaseTheRest)
{
    // Install returns the hook it replaces, which is kept so that it can be put back.
    D3DEngine::TextRendererHooks* previous = Engine().TextRendererRelease().Install(nullptr);
    if (previous)
        previous->ReleaseForReset(); // a text renderer an earlier test made holds nothing now
    WriteFile(home_ / "ship.bmp", SolidBmp(0xFF00FF00));
    Engine().ScanTextureFolder(home_.str());
    CLoadedTexture* handle = FindOrLoadTexture("ship.bmp");
    GlobalVertexBuffer().Init(5000, true);
    Engine().SimulateDeviceLoss();
    const bool restored = Engine().Restore();
    // Put back before the checks, because a failing ASSERT leaves the test at once and later tests
    // would run without the hook. For the same reason the result of Restore is stored first.
    Engine().TextRendererRelease().Install(previous);
    EXPECT_TRUE(restored) << ErrorText();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->texture, nullptr);
    EXPECT_FALSE(GlobalVertexBuffer().HasDeviceBuffers());
}

TEST_F(D3DEngineTest, RestoreFailsWhileAnotherDeviceBufferLives)
{
    // Restore releases the global vertex buffer but not this one. As in Direct3D, the reset fails
    // while such a device object is still alive, so its owner has to release it.
    GVertexBuffer other;
    other.Init(400, true);
    Engine().SimulateDeviceLoss();
    EXPECT_FALSE(Engine().Restore());
    EXPECT_NE(ErrorText().find("D3DEngine Restore Failed"), std::string::npos);
    other.Release();
    // The failed attempt spoils nothing: once the buffer is gone, a second Restore succeeds for
    // the same loss.
    EXPECT_TRUE(Engine().Restore());
}

TEST_F(D3DEngineTest, EffectsBeginEndAndSetNamedFloats)
{
    WriteFile(home_ / "tint.fx", "A tint.\n@technique Tint\n@fragment\nuniform float Red;\n"
                                 "void main() { fragColor = vec4(Red, 0.0, 0.0, 1.0); }\n");
    GShaderEffect effect;
    GShaderEffect::Load(home_ / "tint.fx", effect);
    ASSERT_NE(effect.effect, nullptr);
    GShaderEffect::SetVariable(effect, "Red", 1.0f);
    ASSERT_TRUE(GShaderEffect::Begin(effect));
    // The rectangle asks for green, but the effect writes only its Red value, 1.0, so the pixel
    // comes out red. The same call after End gives green.
    Engine().DrawFilledRect(0xFF00FF00, GRect{0, 0, 4, 4});
    GShaderEffect::End(effect);
    Engine().DrawFilledRect(0xFF00FF00, GRect{8, 0, 12, 4});
    EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(Pixel(9, 1), 0xFF00FF00u) << "the effect ends with End";

    // The effect has no such variable: the call logs an error and leaves the test running.
    GShaderEffect::SetVariable(effect, "Blue", 1.0f);
    EXPECT_NE(ErrorText().find("GShaderEffect::SetVariable failed"), std::string::npos);

    WriteFile(home_ / "broken.fx", "@fragment\nthis is not glsl\n");
    GShaderEffect broken;
    GShaderEffect::Load(home_ / "broken.fx", broken);
    EXPECT_EQ(broken.effect, nullptr);
    // An effect that failed to compile stays null and Begin returns false, so drawing code can
    // test that result and go on without the effect.
    EXPECT_FALSE(GShaderEffect::Begin(broken));
    EXPECT_NE(ErrorText().find("D3DXCreateEffectFromFile failed"), std::string::npos);
}

// The shipped effect files take every parameter the battle screen sets on them: a missing one
// is logged as an error on every drawing of a hulk, a shield flash or a decoy.
TEST_F(D3DEngineTest, ShippedEffectsTakeTheParametersTheBattleSets)
{
    const struct
    {
        const char* file;
        std::vector<std::string> parameters;
    } cases[] = {
        {"data/shaders/shader.fx", {"contrast"}},
        {"data/shaders/hologram.fx", {"scan_src", "intensity"}},
        {"data/shaders/shieldblast.fx", {"global_alpha", "scroll_progress"}},
    };
    for (const auto& c : cases)
    {
        GShaderEffect effect;
        // The paths are relative, so the tests have to run from the folder that holds data.
        GShaderEffect::Load(c.file, effect);
        ASSERT_NE(effect.effect, nullptr) << c.file;
        for (const std::string& parameter : c.parameters)
            EXPECT_TRUE(effect.effect->SetFloat(parameter, 0.5f)) << c.file << " " << parameter;
    }
    // SetFloat reports an unknown parameter by its return value, so this check covers what the
    // loading and the calls wrote to the log.
    EXPECT_EQ(ErrorText().find("failed"), std::string::npos) << ErrorText();
}

TEST(D3DEngineResultNames, AreTheDeviceNames)
{
    EXPECT_EQ(D3DEngine::ResultName(GfxResult::InvalidCall), "D3DERR_INVALIDCALL");
    // The space at the end is part of the name, here and in the next one, and is compared exactly.
    // A result without a name of its own gets the last text.
    EXPECT_EQ(D3DEngine::ResultName(GfxResult::DeviceNotReset), "D3DERR_DEVICENOTRESET ");
    EXPECT_EQ(D3DEngine::ResultName(GfxResult::UnsupportedAlphaOperation),
              "D3DERR_UNSUPPORTEDALPHAOPERATION ");
    EXPECT_EQ(D3DEngine::ResultName(GfxResult::Failed), "Untranslated HRESULT");
}

TEST_F(D3DEngineTest, UnlistedFullScreenSizeUsesTheDefaultRefreshRate)
{
    // No display offers this size, so the answer is 0, which stands for the default rate.
    EXPECT_EQ(Engine().GetRefreshRate(12345, 7), 0);
    EXPECT_NE(DrawLog().find("Using 0 as refresh rate"), std::string::npos);
    Engine().ListDisplayModes();
    // Passes with an empty list as well, so the test does not depend on a display being present.
    for (const auto& mode : Engine().DisplayModes())
        EXPECT_GT(mode.width, 0);
}
