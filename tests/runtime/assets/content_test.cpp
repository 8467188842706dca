/*
 * Packs a folder of source files into bundles, opens them in a test runtime and checks what loads,
 * what is refused and what unloading destroys. The Content fixture writes a small source tree and
 * packs it; Open and Load then make a request and run frames until it is done. Stats, Aim and
 * Scope are registered so that the JSON can name them and fill their fields. A reference into
 * another bundle resolves only while that bundle is open, so tests open texts.bundle before they
 * load the turret.
 */
#include "base/reflection/describe.h"
#include "runtime/assets/built_in.h"
#include "runtime/assets/bundle.h"
#include "runtime/assets/bundle_file.h"
#include "runtime/assets/content_library.h"
#include "runtime/assets/content_packer.h"
#include "runtime/assets/font_asset.h"
#include "runtime/assets/text_asset.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/resources/sprite.h"
#include "runtime/graphics/terrain/terrain_data.h"
#include "runtime/scene/instantiate.h"
#include "tests/support/runtime_test.h"
#include "tests/support/scripted_reads.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// An asset whose fields each need a different kind of reference: back to a scene object, to a
// sprite within an atlas, and to a picture read as a texture array.
struct Stats : Asset {
    int power = 0;
    Ref<SceneObject> owner;
    Ref<Sprite> icon;
    Ref<Texture2DArray> layers;
};

// Takes references within its own template, target and partner, and others that leave it, stats
// and note.
struct Aim : Component {
    // Keeps what target was at this moment. A test compares it later, which proves that references
    // are filled in before OnCreate runs.
    void OnCreate() override { targetAtCreation = target; }

    Ref<Transform> target;
    Ref<Transform> targetAtCreation;
    Ref<Component> partner;
    Ref<Stats> stats;
    Ref<TextAsset> note;
};

// Adds an Aim as soon as it is attached. The turret lists Scope before its own Aim, so the loader
// meets a component that is already there and has to fill that one instead of adding a second.
struct Scope : Component {
    void OnAttached() override { GetSceneObject()->GetOrAddComponent<Aim>(); }
};

VELK_REGISTER_TYPE(Stats, "Stats")
    .Base<Asset>()
    .Field("power", &Stats::power)
    .Field("owner", &Stats::owner)
    .Field("icon", &Stats::icon)
    .Field("layers", &Stats::layers);
VELK_REGISTER_TYPE(Scope, "Scope").Base<Component>();
// targetAtCreation is left out on purpose of the test: no file can set it, so its value can only
// come from OnCreate.
VELK_REGISTER_TYPE(Aim, "Aim")
    .Base<Component>()
    .Field("target", &Aim::target)
    .Field("partner", &Aim::partner)
    .Field("stats", &Aim::stats)
    .Field("note", &Aim::note);

class Content : public test::RuntimeTest {
protected:
    Content() {
        // The folder right below the source decides the bundle, so this file goes into
        // units.bundle despite "deep". References name an asset by its file name alone. A leading
        // # stays inside the template: "#Arm/Tip" is a path from its root and "#@Scope" a
        // component on the root.
        source.Write("units/deep/turret.prefab", R"({
            "layer": 9,
            "components": [
                {"$type": "Scope", "enabled": false},
                {"$type": "Aim", "target": "#Arm/Tip", "partner": "#@Scope", "stats": "turret.asset", "note": "a.txt"}],
            "children": [{"name": "Arm", "rotation": [0, 90, 0], "children": [
                {"name": "Tip", "active": false, "position": [0, 0, 2]}]}]})");
        // The owner closes a circle: the prefab refers to this asset, and the asset refers back to
        // the prefab.
        source.Write("units/turret.asset", R"({"$type": "Stats", "power": 7, "owner": "turret.prefab"})");
        // Starts with the UTF-8 byte order mark, which must not be part of the loaded text.
        source.Write("texts/a.txt", "\xEF\xBB\xBFhello");
        source.Write("texts/b.ttf", "glyphs");
        // Has the same file name as the text above, so if hidden folders were packed the two names
        // would clash.
        source.Write("texts/.hidden/a.txt", "not packed");
        source.Write("world/town.scene", R"({"children": [
            {"name": "Guard", "components": [{"$type": "Aim", "target": "#Gate", "note": "a.txt"}]}, {"name": "Gate"}]})");
        // Packs once for all tests. A test that adds sources afterwards has to pack again and
        // write the bundle itself.
        for (const PackedBundle& bundle : PackContent(source.Path()))
            package.Write(bundle.name, AsText(bundle.file));
    }

    template <class T>
    Ref<T> Await(const LoadRequest<T>& request) {
        // A request must never be done at once, so await it before any frame has run since it was
        // made. The result is null when the load failed.
        EXPECT_FALSE(request->isDone);
        EXPECT_TRUE(frames.RunUntil([&] { return request->isDone; }));
        return request->result;
    }

    Ref<Bundle> Open(const std::string& name) { return Await(Bundle::Open(package.Path() + "!assets/" + name)); }

    template <class T>
    Ref<T> Load(const Ref<Bundle>& bundle, const std::string& name) {
        // The request is answered as a plain Object and converted afterwards. A load that failed
        // gives null here too, which many tests check.
        return Await(bundle->LoadAsset(name, TypeOf<T>())).template As<T>();
    }

    /// Writes each case's file and expects packing to refuse every one of them, each with its message.
    void ExpectRefused(std::span<const std::array<const char*, 3>> cases) {
        // All the files are written before the one call to PackContent, so a single exception has
        // to carry the message of each. The faulty files stay in source and would make any later
        // packing fail, so call this last in a test.
        for (const auto& [file, text, message] : cases)
            source.Write(file, text);
        try {
            PackContent(source.Path());
            FAIL();
        } catch (const FormatException& error) {
            // The full path of the file comes directly before its message, which ties each fault
            // to its own file.
            for (const auto& [file, text, message] : cases)
                EXPECT_THAT(error.Message(), HasSubstr(source.PathOf(file) + ": " + message));
        }
    }

    // Holds the files as an author writes them; the packed bundles go into package instead.
    test::TempFolder source;
};

TEST_F(Content, ATemplateArrivesWithItsInnerCyclicAndCrossBundleReferences) {
    // Both bundles have to be open first, because the turret's note is a text in the other one.
    const Ref<Bundle> texts = Open("texts.bundle"), units = Open("units.bundle");
    const auto turret = Load<SceneObject>(units, "turret.prefab");
    ASSERT_TRUE(turret && turret->IsTemplate());

    const Ref<SceneObject> copy = Instantiate(turret);
    EXPECT_EQ(copy->Name(), "turret(Clone)");
    EXPECT_EQ(copy->Layer(), 9);
    // One Aim and not two, although Scope has already added one when the listed Aim is read.
    ASSERT_EQ(copy->GetComponents<Aim>().size(), 1u);
    const Ref<Aim> aim = copy->GetComponent<Aim>();
    EXPECT_EQ(aim->targetAtCreation, copy->GetTransform()->Find("Arm/Tip"));
    // Arm is turned by 90 degrees about y, which carries Tip's offset (0, 0, 2) to (2, 0, 0).
    EXPECT_EQ(aim->target->Position(), Vector3(2, 0, 0));
    EXPECT_FALSE(aim->target->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(aim->partner, copy->GetComponent<Scope>());
    EXPECT_FALSE(aim->partner->Enabled());
    EXPECT_EQ(aim->stats->power, 7);
    // The owner is the template itself and not the copy: instantiating remaps only references
    // inside the copied objects, while the shared asset keeps its own.
    EXPECT_EQ(aim->stats->owner, turret);
    EXPECT_EQ(aim->note->Text(), "hello");
    // Loading an asset that a reference has already brought in gives the same object, not a second
    // one.
    EXPECT_EQ(aim->note, Load<TextAsset>(texts, "a.txt"));

    // The wrong type and an unknown name both give null without a logged error, as the empty log
    // below shows.
    EXPECT_FALSE(Load<TextAsset>(texts, "b.ttf"));
    EXPECT_FALSE(Load<Object>(texts, "missing.txt"));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Content, AReferenceIntoAClosedBundleFailsTheLoadUntilThatIsOpen) {
    const Ref<Bundle> units = Open("units.bundle");
    EXPECT_FALSE(Load<SceneObject>(units, "turret.prefab"));
    // Indices count from 0, so components[1] is the Aim behind the Scope. Exactly one error is
    // logged for the failed load.
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("turret.prefab: components[1].note: There is no asset 'a.txt'.")));

    const Ref<Bundle> texts = Open("texts.bundle");
    // The failure is not remembered: the same request works once the text can be found.
    const auto turret = Load<SceneObject>(units, "turret.prefab");
    EXPECT_EQ(turret->GetComponent<Aim>()->stats->owner, turret);
}

TEST_F(Content, UnloadingDestroysWhatNoOtherContentNeeds) {
    const Ref<Bundle> texts = Open("texts.bundle"), units = Open("units.bundle");
    const auto turret = Load<SceneObject>(units, "turret.prefab");
    const auto note = Load<TextAsset>(texts, "a.txt");
    const auto font = Load<FontAsset>(texts, "b.ttf");
    // The turret's Aim still refers to the note, so unloading leaves it alone. Nothing refers to
    // the font, so it is destroyed and its Ref turns false.
    ContentLibrary::Unload(note);
    ContentLibrary::Unload(font);
    EXPECT_TRUE(note);
    EXPECT_FALSE(font);
    // An unloaded asset can be loaded again from the bundle that is still open.
    EXPECT_EQ(AsText(Load<FontAsset>(texts, "b.ttf")->GetBytes()), "glyphs");

    // Asked for before the bundle closes but awaited after it. The request still has to finish,
    // with null, instead of waiting forever.
    const LoadRequest<Object> late = units->LoadAsset("turret.asset", TypeOf<Stats>());
    // With true the loaded assets go along with the bundle, the turret among them. With false, as
    // for the texts, only the bundle closes and the note lives on.
    units->Unload(true);
    texts->Unload(false);
    EXPECT_FALSE(Await(late));
    EXPECT_FALSE(turret);
    EXPECT_EQ(note->Text(), "hello");
    EXPECT_TRUE(Load<TextAsset>(Open("texts.bundle"), "a.txt"));
}

TEST_F(Content, ScenesLoadFromBundlesOrTheBuiltInFolderAndAFailureChangesNothing) {
    test::ScriptedReads reads;
    package.Write("builtin/scenes/lobby.scene", R"({"children": [{"name": "Desk"}]})");
    // No open bundle has this scene and the built-in folder has none either, so there is not even
    // a request to wait for.
    EXPECT_EQ(Bundle::LoadScene("town", SceneLoadMode::Single), nullptr);
    const Ref<Scene> lobby = Await(Bundle::LoadScene("lobby", SceneLoadMode::Single));
    const Ref<Bundle> texts = Open("texts.bundle"), world = Open("world.bundle");

    // The read fails after the request was accepted. The lobby has to survive that, so the old
    // scene may go only once the new one has been read.
    reads.failing = {"town.scene"};
    EXPECT_FALSE(Await(Bundle::LoadScene("town", SceneLoadMode::Single)));
    EXPECT_TRUE(Scene::FindObject("/Desk"));

    reads.failing.clear();
    const Ref<Scene> town = Await(Bundle::LoadScene("town", SceneLoadMode::Single));
    EXPECT_EQ(town, Scene::Find("town"));
    EXPECT_FALSE(lobby);
    // The Guard comes before the Gate in the file, so its reference points forward to an object
    // that is made later.
    EXPECT_EQ(Scene::FindObject("/Guard")->GetComponent<Aim>()->target, Scene::FindObject("/Gate")->GetTransform());
}

TEST_F(Content, EveryCutOrChangedByteOfABundleIsALoggedFailure) {
    test::ScriptedReads reads;
    // One small asset with its name, a dependency and its bytes, so that the loop below reaches
    // every part of the format in few steps.
    const std::string sound(AsText(BundleFile::Encode({{"a.txt", {"b.txt"}, ToBytes("hello")}})));
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::string changed = sound;
        // Flips one bit of byte i. The second variant keeps only the first i bytes, from an empty
        // file up to one that lacks just its last byte.
        changed[i] ^= 0x40;
        for (const std::string& damaged : {changed, sound.substr(0, i)}) {
            log.errors.clear();
            const Ref<Bundle> bundle = Await(Bundle::Open(data.Write("bad.bundle", damaged)));
            // Damage may show when the bundle opens or only when the asset loads. The load is
            // tried only if opening worked, so either way there must be exactly one error.
            EXPECT_FALSE(bundle && Load<Object>(bundle, "a.txt")) << i;
            EXPECT_EQ(log.errors.size(), 1u) << i;
        }
    }
    std::string newer = sound;
    // The byte at offset 8 belongs to the format's version, and the message has to name the number
    // that was found.
    newer[8] = 2;
    EXPECT_FALSE(Await(Bundle::Open(data.Write("new.bundle", newer))));
    EXPECT_THAT(log.errors.back(), HasSubstr("version 2"));
    // Goes up with ".." and down again by the folder's own name. A bundle path that steps out of
    // its folder opens nothing.
    EXPECT_FALSE(Open("../" + package.Path().substr(package.Path().rfind('/') + 1) + "/texts.bundle"));
}

TEST_F(Content, PackingIsRepeatableAndFindsTheDependencies) {
    const std::vector<PackedBundle> bundles = PackContent(source.Path());
    // One bundle each for texts, units and world, in the order of their names, which the indices
    // below rely on.
    ASSERT_EQ(bundles.size(), 3u);
    for (const PackedBundle& bundle : bundles)
        EXPECT_EQ(AsText(bundle.file), package.Read(bundle.name));
    // The list is exact, so it also shows that the hidden file was left out.
    EXPECT_THAT(bundles[0].assets, ElementsAre("a.txt", "b.ttf"));
    EXPECT_THAT(bundles[0].dependencies, IsEmpty());
    EXPECT_THAT(bundles[1].dependencies, ElementsAre("texts.bundle"));
}

TEST_F(Content, PackingReportsEveryFaultWithItsFileAndPlace) {
    // Places are paths into the JSON that count from 0: in the first case the empty child is
    // children[0] and the faulty one children[1]. The name b.ttf is already used in texts, which
    // shows that asset names are unique across bundles, not just within one.
    const std::array<std::array<const char*, 3>, 8> cases{{
        {"bad/1.prefab", R"({"children": [{}, {"components": [{"$type": "Gun"}]}]})",
         "children[1].components[0]: Unknown type 'Gun'."},
        {"bad/2.prefab", R"({"components": [{"$type": "Aim", "range": 1}]})", "components[0].range: Aim has no such"},
        {"bad/3.prefab", R"({"components": [{"$type": "Aim", "target": "#Leg"}]})",
         "components[0].target: '#Leg' leads to no Transform."},
        {"bad/4.prefab", R"({"colour": 1})", "colour: A scene object has no such field."},
        {"bad/5.asset", R"({"$type": "Stats", "owner": "a.txt"})", "owner: 'a.txt' leads to no SceneObject."},
        {"bad/6.asset", R"({"$type": "Aim"})", "Aim cannot be made as a Asset."},
        {"world/b.ttf", "", "The name is taken by"},
        {"loose.txt", "", "The file is in no bundle's folder."},
    }};
    ExpectRefused(cases);
}

TEST_F(Content, AnImageServesAsTextureAndSpriteAndInAtlasesAndMaterials) {
    // Two pixels side by side, red and then blue. The folder "art" sorts before the fixture's
    // folders, so its bundle is the front one.
    source.Write("art/sheet.png", AsText(Bitmap{2, 1, true, {{255, 0, 0, 255}, {0, 0, 255, 255}}}.EncodePng()));
    // The rect is in pixels: x 1, y 0, 1 wide and 1 high, which is the blue half of the picture.
    source.Write("art/icons.spriteatlas", R"({"texture": "sheet.png", "sprites": {"blue": {"rect": [1, 0, 1, 1]}}})");
    source.Write("art/cloth.mat", R"({"shader": "Unlit", "colors": {"_Color": "#00FF00"}, "queue": 2500,
                                      "textures": {"_MainTex": "sheet.png"}, "keywords": ["TORN"],
                                      "samplers": {"_MainTex": {"filterMode": "Point", "wrapU": "MirroredRepeat",
                                                                "wrapV": "Clamp"}}})");
    source.Write("art/badge.asset", R"({"$type": "Stats", "icon": "icons.spriteatlas#blue"})");
    package.Write("art.bundle", AsText(PackContent(source.Path()).front().file));
    const Ref<Bundle> art = Open("art.bundle");

    const auto cloth = Load<Material>(art, "cloth.mat");
    const auto sheet = Load<Texture2D>(art, "sheet.png");
    EXPECT_EQ(sheet->GetPixel(1, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(cloth->GetShader(), Shader::Find("Unlit"));
    // The material and the direct load share one texture object.
    EXPECT_EQ(cloth->MainTexture(), sheet);
    EXPECT_EQ(cloth->GetColor("_Color"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(cloth->state.queue, 2500);
    EXPECT_TRUE(cloth->IsKeywordEnabled("TORN"));
    ASSERT_TRUE(cloth->SamplerOf("_MainTex"));
    EXPECT_EQ(*cloth->SamplerOf("_MainTex"),
              (TextureSampler{FilterMode::Point, WrapMode::MirroredRepeat, WrapMode::Clamp}));

    // The same picture that was loaded as a texture above; the type asked for decides what comes
    // back.
    const Ref<Sprite> whole = Load<Sprite>(art, "sheet.png"), icon = Load<Stats>(art, "badge.asset")->icon;
    EXPECT_EQ(whole->texture, sheet);
    // Pixels divided by the size of the picture, 2 by 1: x 1 / 2 = 0.5 and width 1 / 2 = 0.5, over
    // the full height.
    EXPECT_EQ(icon->UvRect(), (Rect{0.5f, 0, 0.5f, 1}));
    art->Unload(true);
    EXPECT_FALSE(whole || icon || sheet);
}

TEST_F(Content, APictureOfSquaresOneAboveTheOtherServesAsATextureArrayOfThemTheTopOneFirst) {
    // Red on top, then green, then blue, each 2 by 2; its bottom row has a white pixel on the right.
    Bitmap strip = Bitmap::OfSize(2, 6);
    // Row 0 is the bottom one, so the rows 4 and 5 are the red square on top.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 2; ++x)
            strip.PixelAt(x, y) = y >= 4   ? Color32{255, 0, 0, 255}
                                  : y >= 2 ? Color32{0, 255, 0, 255}
                                           : Color32{0, 0, 255, 255};
    strip.PixelAt(1, 0) = {255, 255, 255, 255};
    source.Write("land/layers.png", AsText(strip.EncodePng()));
    source.Write("land/ground.asset", R"({"$type": "Stats", "layers": "layers.png"})");
    package.Write("land.bundle", AsText(PackContent(source.Path()).front().file));
    const Ref<Bundle> land = Open("land.bundle");

    const Ref<Texture2DArray> layers = Load<Stats>(land, "ground.asset")->layers;
    ASSERT_TRUE(layers);
    // 6 rows divided by a width of 2 make three squares.
    EXPECT_EQ(layers->Slices(), 3);
    EXPECT_EQ(layers->Width(), 2);
    EXPECT_EQ(layers->Height(), 2);
    EXPECT_EQ(layers->Slice(0).PixelAt(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(layers->Slice(1).PixelAt(1, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(layers->Slice(2).PixelAt(0, 0), (Color32{0, 0, 255, 255}));
    // The white pixel at the strip's (1, 0) keeps its place in the last slice, so the order of the
    // slices is turned but not the rows within one.
    EXPECT_EQ(layers->Slice(2).PixelAt(1, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(layers->wrapMode, WrapMode::Repeat);
    // The picture is still a texture, and the same array comes back.
    EXPECT_EQ(Load<Texture2D>(land, "layers.png")->Height(), 6);
    EXPECT_EQ(Load<Texture2DArray>(land, "layers.png"), layers);
    EXPECT_THAT(log.errors, IsEmpty());

    // One whose height is not a whole number of squares is refused where it is asked for as an array.
    source.Write("land/odd.png", AsText(Bitmap::OfSize(2, 5).EncodePng()));
    // 5 is no multiple of 2. The fault is reported for the asset that wants an array and not for
    // the picture, which is fine as a plain texture.
    const std::array<std::array<const char*, 3>, 1> odd{{
        {"land/broken.asset", R"({"$type": "Stats", "layers": "odd.png"})",
         "layers: A picture of 2 by 5 pixels is no texture array: its height must be its width times the number of "
         "slices."},
    }};
    ExpectRefused(odd);
}

TEST_F(Content, ATerrainArrivesWithItsHeightsLayersAndWeights) {
    source.Write("land/grass.png", AsText(Bitmap{1, 1, true, {{0, 255, 0, 255}}}.EncodePng()));
    source.Write("land/sand.png", AsText(Bitmap{1, 1, true, {{255, 255, 0, 255}}}.EncodePng()));
    // Rising along x; the sand lies on the far side.
    source.Write("land/hill.terrain", R"({"heightmapResolution": 2, "heights": [0, 1, 0, 0.5], "size": [20, 8, 10],
        "layers": [{"diffuseTexture": "grass.png"}, {"diffuseTexture": "sand.png", "tileSize": [4, 4]}],
        "alphamapResolution": 2, "alphamaps": [1, 0, 0.25, 0.75, 1, 0, 0, 1]})");
    package.Write("land.bundle", AsText(PackContent(source.Path()).front().file));
    const Ref<Bundle> land = Open("land.bundle");

    const auto hill = Load<TerrainData>(land, "hill.terrain");
    EXPECT_EQ(hill->Size(), (Vector3{20, 8, 10}));
    // Two rows of two heights with x running fastest, given back as the share of the height that
    // the file holds, not multiplied by the size of 8.
    EXPECT_EQ(hill->GetHeights(0, 0, 2, 2), (std::vector<float>{0, 1, 0, 0.5f}));
    ASSERT_EQ(hill->AlphamapLayers(), 2);
    EXPECT_EQ(hill->Layers()[1].diffuseTexture, Load<Texture2D>(land, "sand.png"));
    EXPECT_EQ(hill->Layers()[1].tileSize, (Vector2{4, 4}));
    // The arguments pick the column x = 1, one point wide and two high. Each point holds one
    // weight per layer side by side, so the point (1, 0) is the numbers 2 and 3 of the list and
    // (1, 1) the numbers 6 and 7.
    EXPECT_EQ(hill->GetAlphamaps(1, 0, 1, 2), (std::vector<float>{0.25f, 0.75f, 0, 1}));
}

TEST_F(Content, ATerrainWhoseArraysDontFitItsGridsIsRefused) {
    // A grid of side 2 needs 2 * 2 = 4 heights, and with one layer 2 * 2 * 1 = 4 weights; one
    // number is missing in each. For the side of 1 the single height would fit, so only the limit
    // on the side can refuse it.
    const std::array<std::array<const char*, 3>, 6> cases{{
        {"land/1.terrain", R"({"heightmapResolution": 2, "heights": [0, 0, 0], "size": [1, 1, 1]})",
         R"(The terrain's "heights" do not fill its height map.)"},
        // Grids that the file's numbers don't fill are refused before they are made.
        {"land/5.terrain", R"({"heightmapResolution": 4000, "heights": [0], "size": [1, 1, 1]})",
         R"(The terrain's "heights" do not fill its height map.)"},
        {"land/6.terrain",
         R"({"heightmapResolution": 2, "heights": [0, 0, 0, 0], "size": [1, 1, 1], "layers": [{}, {}],
             "alphamapResolution": 4000})",
         R"(The terrain's "alphamaps" do not hold a weight of every layer)"},
        {"land/2.terrain",
         R"({"heightmapResolution": 2, "heights": [0, 0, 0, 0], "size": [1, 1, 1], "layers": [{}],
             "alphamapResolution": 2, "alphamaps": [1, 1, 1]})",
         R"(The terrain's "alphamaps" do not hold a weight of every layer)"},
        {"land/3.terrain", R"({"heightmapResolution": 1, "heights": [0], "size": [1, 1, 1]})",
         "A terrain's grids have from 2 to 4097 points a side."},
        {"land/4.terrain", R"({"heightmapResolution": 2, "heights": [0, 0, 0, 0], "size": [1, 0, 1]})",
         "A terrain's size must be above 0 on every axis."},
    }};
    ExpectRefused(cases);
}

TEST_F(Content, BuiltInResourcesGoByPathAndType) {
    package.Write("builtin/resources/Hud/Tip.txt", "read me");
    package.Write("builtin/resources/Hud/Tip.prefab", R"({"components": [{"$type": "Aim", "note": "Hud/Tip.txt"}]})");
    package.Write("builtin/secret.txt", "outside");

    // Built-in paths carry no extension. Two files answer to "Hud/Tip", and the type picks the
    // text here and the prefab below.
    const auto text = BuiltIn::Load<TextAsset>("Hud/Tip");
    EXPECT_EQ(text->Text(), "read me");
    EXPECT_EQ(BuiltIn::Load<SceneObject>("Hud/Tip")->GetComponent<Aim>()->note, text);
    const Ref<Object> tip = BuiltIn::Load<SceneObject>("Hud/Tip");
    BuiltIn::Unload(tip);
    EXPECT_FALSE(tip);
    // Part of a name, a folder, an unknown folder, a path that leaves the resources for a file
    // that does exist, and nothing at all: each gives null without an error.
    for (const char* path : {"Hud/Ti", "Hud", "None/Tip", "../secret", ""})
        EXPECT_FALSE(BuiltIn::Load(path)) << path;
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Content, AShaderPacksAsContentAndIsFoundByTypeByNameAndByTheMaterialsThatNameIt) {
    // Lines that start with //! form the header: they set the name, a property with its default
    // and an include. To GLSL they are plain comments.
    source.Write("fx/Glow.shader",
                 "//! name Effect/Glow\n//! float _Power 2\n//! include lighting.inc\n"
                 "#ifdef FRAGMENT\nvec4 Shade() { return vec4(1.0); }\n#endif\n");
    source.Write("fx/Plain.shader", "#ifdef FRAGMENT\nvec4 Shade() { return vec4(1.0); }\n#endif\n");
    source.Write("skins/glow.mat", R"({"shader": "Glow.shader", "floats": {"_Power": 3}})");
    source.Write("skins/flat.mat", R"({"shader": "Unlit"})");
    const std::vector<PackedBundle> bundles = PackContent(source.Path());
    for (const PackedBundle& bundle : bundles)
        package.Write(bundle.name, AsText(bundle.file));
    // The bundles come in the order fx, skins, texts and so on, so index 1 is skins. Only
    // Glow.shader makes a dependency; "Unlit" is built in and adds none.
    EXPECT_THAT(bundles[1].dependencies, ElementsAre("fx.bundle"));

    // Packing alone makes no shader known by name. That comes with loading, here through the
    // material that refers to it.
    EXPECT_FALSE(Shader::Find("Effect/Glow"));
    const Ref<Bundle> fx = Open("fx.bundle"), skins = Open("skins.bundle");
    const Ref<Material> glow = Load<Material>(skins, "glow.mat");
    ASSERT_TRUE(glow);
    const Ref<Shader> shader = glow->GetShader();
    EXPECT_EQ(shader->Name(), "Effect/Glow");
    EXPECT_EQ(shader->defaults.GetFloat("_Power"), 2);
    // The material's own value hides the default, which stays 2 in the shader.
    EXPECT_EQ(glow->GetFloat("_Power"), 3);
    EXPECT_EQ(Load<Shader>(fx, "Glow.shader"), shader) << "by the type that the caller asks for";
    EXPECT_EQ(Shader::Find("Effect/Glow"), shader) << "by its name once loaded";
    EXPECT_EQ(Load<Shader>(fx, "Plain.shader")->Name(), "Plain") << "without a name line, by its file";
    EXPECT_EQ(Load<Material>(skins, "flat.mat")->GetShader(), Shader::Find("Unlit"));
    EXPECT_FALSE(Load<TextAsset>(fx, "Glow.shader"));

    skins->Unload(true);
    fx->Unload(true);
    EXPECT_FALSE(Shader::Find("Effect/Glow")) << "gone with its bundle";
}

TEST_F(Content, PackingRefusesAShaderWithAFaultyHeaderOrAMaterialWithoutItsShader) {
    const std::array<std::array<const char*, 3>, 6> cases{{
        {"fx/1.shader", "//! float _Power\n", "The shader '1', header line 1: Index 2 is outside"},
        {"fx/2.shader", "// glow\n//! vector _Tint 1 one 1 1\n", "The shader '2', header line 2: Input string"},
        {"fx/3.shader", "//! sparkle\n", "The shader '3', header line 1: The directive 'sparkle' is unknown."},
        {"fx/4.shader", "//! include ../../secret.inc\n",
         "The shader '4', header line 1: '../../secret.inc' is no file of the"},
        {"fx/5.mat", R"({"shader": "Gone.shader"})", "There is no asset 'Gone.shader'."},
        {"fx/6.shader", "//! stencil sometimes 1 255 keep\n",
         "The shader '6', header line 1: 'sometimes' is no stencil test or operation."},
    }};
    ExpectRefused(cases);
}

// A source that does not compile still packs: it is drawn in magenta, which the drawing tests see.
TEST_F(Content, ADamagedShaderInABundleFailsAloneAndIsNamedOnce) {
    // Encoded directly, since PackContent would refuse the two faulty headers before a bundle was
    // made.
    const Bytes file = BundleFile::Encode({
        {"Good.shader",
         {},
         ToBytes("//! name Effect/Good\n#ifdef FRAGMENT\nvec4 Shade() { return nonsense; }\n#endif\n")},
        {"Bad.shader", {}, ToBytes("//! name Effect/Bad\n//! texture _Noise nowhere\n")},
        {"Cut.shader", {}, ToBytes("//! name Effect/Cut\n//! vector _Tint 1 0")},
        {"note.txt", {}, ToBytes("kept")},
    });
    const Ref<Bundle> bundle = Await(Bundle::Open(data.Write("fx.bundle", AsText(file))));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(Load<Shader>(bundle, "Good.shader")) << "compiling waits for the first draw";
    for (const char* damaged : {"Bad.shader", "Cut.shader"}) {
        // Cleared for each shader, so that the count of one below belongs to this load alone.
        log.errors.clear();
        EXPECT_FALSE(Load<Shader>(bundle, damaged));
        ASSERT_EQ(log.errors.size(), 1u) << damaged;
        EXPECT_THAT(log.errors[0], HasSubstr(damaged));
    }
    // The faulty shaders do not spoil the rest of the bundle, and a failed one is not left behind
    // under its name.
    EXPECT_EQ(Load<TextAsset>(bundle, "note.txt")->Text(), "kept");
    EXPECT_FALSE(Shader::Find("Effect/Bad"));
    log.errors.clear();
}

}  // namespace
}  // namespace velk
