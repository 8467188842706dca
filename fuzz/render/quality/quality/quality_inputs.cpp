/*
 * Builds settings tables, stored preferences and a device description from the input, starts the
 * quality manager along one of two paths, then sends it requests until the bytes run out.
 * CheckItems runs after the start and after each request. The manager is surrounded by
 * process-wide state: the preferences pointer, the current pipeline asset, SystemInfo and its own
 * instance. Run fills these before it creates the manager and resets them at the end, so that one
 * input does not colour the next.
 */
#include "fuzz/support/input_reader.h"
#include "fuzz/support/target.h"
#include "render/lighting/post_processing/water_wave_effect.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "render/quality/quality/mirv_quality_setting.h"
#include "render/quality/quality/post_process_effect.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/preferences.h"
#include "runtime/system/system_info.h"

namespace velk {
namespace {

using namespace Quarv::Quality;

/// The fuzz input, with the shapes of a settings asset's tables.
struct Reader : fuzz::InputReader {
    bool More() const { return !input.empty(); }
    /// Mostly small, sometimes any 32-bit value.
    int Int() {
        // Bytes 16 to 255 give -48 to 191. A lower byte is followed by four more, highest first:
        // 80 00 00 00 gives the smallest int.
        if (Byte() >= 16)
            return Byte() - 64;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | Byte();
        return static_cast<int>(bits);
    }
    std::vector<int> Ints() {
        // Zero to six entries, so a table can be empty or shorter than the one it is paired with.
        std::vector<int> values(static_cast<std::size_t>(Byte() % 7));
        for (int& value : values)
            value = Int();
        return values;
    }
    template <class T, class Make>
    std::vector<T> Rows(Make make) {
        std::vector<T> rows(static_cast<std::size_t>(Byte() % 7));
        for (T& row : rows)
            row = make();
        return rows;
    }
    // A braced list is evaluated left to right, so the fields take their bytes in declared order.
    QDataEffect Effect() { return {Int(), Int(), Float()}; }
    Value Argument() {
        // Only remainder 6 reaches the default, a Value that holds nothing.
        switch (Byte() % 7) {
            case 0: return Float();
            case 1: return Byte() % 2 == 0;
            case 2: return Int();
            case 3: return Color(Float(), Float(), Float(), 1);
            case 4: return Vector2(Float(), Float());
            case 5: return std::string("mat");
            default: return Value();
        }
    }
};

/// Every item's applied quality is -1 or inside its accepted range.
void CheckItems(const QualityMgr& mgr) {
    // With start 1 and count 3, qualities 1, 2 and 3 pass. An item whose count is zero or less
    // must report -1.
    for (int item = 0; item < mgr.ItemCount(); ++item) {
        const int quality = mgr.GetItemQuality(item);
        const int start = mgr.GetItemQualityStart(item);
        const int count = mgr.GetItemQualityCount(item);
        if (quality != -1 && (count <= 0 || quality < start || quality >= start + count))
            __builtin_trap();
    }
}

// A settings asset whose tables are empty, short, inverted or wild; stored preference integers of any value; a chip
// list; presets and settings requested in any order; post-processing arguments of any type.
void Run(ByteView input) {
    Reader reader;
    reader.input = input;
    // The store is shared by all inputs, so it is emptied each time. Backed by /dev/null, it reads
    // as empty and keeps nothing on disk.
    static Preferences store("/dev/null");
    store.DeleteAll();
    QualityMgr::preferences = &store;
    // Remainder 0, one byte value in four, leaves no current pipeline asset.
    RenderPipelineAsset::current = reader.Byte() % 4 ? MakeRef<RenderPipelineAsset>() : nullptr;
    SystemInfo::systemMemorySize = reader.Int();

    MirvQualitySetting setting;
    // A reference, so the tables land in the setting that Init receives below. When the next byte
    // is even, they stay as Reset leaves them.
    MirvQualitySetting::PlatformSetting& s = setting._SettingsAndroid;
    s.Reset(QualityPlatform::Android);
    if (reader.Byte() % 2) {
        s.FrameRate = {reader.Ints(), reader.Ints()};
        s.Resolution.Resolution = reader.Rows<QDataResolution>([&] {
            return QDataResolution{reader.Int(), reader.Int(), reader.Int(), reader.Int()};
        });
        s.Resolution.Texture = reader.Rows<QDataTexture>([&] {
            return QDataTexture{reader.Int(), reader.Int(), reader.Float(), reader.Int()};
        });
        s.Resolution.DefaultQuality = reader.Ints();
        s.SceneDetail.Scene = reader.Rows<QDataScene>([&] {
            return QDataScene{reader.Int(), reader.Int(), reader.Float(), reader.Byte() % 2 == 0};
        });
        s.SceneDetail.Grass = reader.Rows<QDataGrass>([&] { return QDataGrass{reader.Int(), reader.Float()}; });
        s.Shadow.Data = reader.Rows<QDataShadow>([&] {
            // The type is cast from any integer, so it may match no enumerator.
            return QDataShadow{static_cast<QDataShadow::Type>(reader.Int()), reader.Float(), reader.Int(), {}, 0, 0};
        });
        s.Shadow.DefaultQuality = reader.Ints();
        s.AntiAliasing = {reader.Ints(), reader.Ints()};
        s.Anisotropic = {reader.Ints(), reader.Ints()};
        s.EffectSelf.Data = reader.Rows<QDataEffect>([&] { return reader.Effect(); });
        s.CharacterLimit = {reader.Ints(), reader.Ints()};
        s.ActorNPC.Data = reader.Rows<QDataEffect>([&] { return reader.Effect(); });
    }
    // Each key has its own deciding byte, so any subset can be stored while the rest are absent.
    for (const char* key : {"QualityType", "QualityShadow", "QualityCharacterLimit", "QualityFrameRate",
                            "QualityResolution", "QualitySceneDetail"})
        if (reader.Byte() % 2)
            store.SetInt(key, reader.Int());

    // Comes after the globals are filled and before Instance(), so the manager in use belongs to
    // this input alone.
    MirvQualityMgr::ResetInstance();
    MirvQualityMgr& mgr = MirvQualityMgr::Instance();
    const Ref<MobilePlatform> platform = MakeRef<MobilePlatform>();
    // The list holds one lower-case letter and the device name is one upper-case letter: bytes 2
    // and 28 give "c" and "C". With so few choices, names that differ only in case turn up often.
    platform->m_Level2Android = {std::string(1, static_cast<char>('a' + reader.Byte() % 26))};
    SystemInfo::graphicsDeviceName = std::string(1, static_cast<char>('A' + reader.Byte() % 26));
    // One path has a device list but no settings; the other has settings but no device list.
    if (reader.Byte() % 2) {
        mgr.OnSettingsLoaded(nullptr);
        mgr.OnDeviceLevelLoaded(platform);
    } else {
        mgr.OnDeviceLevelLoaded(nullptr);
        // The defaults stand in when Init refuses the tables, and either must come before the item
        // qualities are loaded.
        if (!mgr.Init(&setting))
            mgr.InitToDefault();
        mgr.LoadAllItemTypesQuality();
        mgr.OnAllLoaded();
    }
    CheckItems(mgr);
    while (reader.More()) {
        switch (reader.Byte() % 4) {
            case 0: mgr.SetQualityType(static_cast<MirvQualityType>(reader.Int())); break;
            // The remainder keeps its sign, so indices run from -13 to 13: -48 gives -6. The item
            // index below likewise runs from -16 to 16.
            case 1: mgr.SetItemTypeQuality(reader.Int() % 14, reader.Int()); break;
            case 2: mgr.SetItemQuality(reader.Int() % 17, reader.Int(), reader.Byte() % 2, reader.Byte() % 2); break;
            default: {
                // Declared before the effects that are given their addresses, so they are
                // destroyed after them.
                Vignette vignette;
                WaterWaveEffect wave;
                ZoEGame::PostProcessEffect_Vignette vignetteEffect;
                ZoEGame::PostProcessEffect_WaterWave waveEffect;
                vignetteEffect.Init(&vignette);
                waveEffect.Init(&wave);
                std::vector<Value> arguments(static_cast<std::size_t>(reader.Byte() % 6));
                for (Value& argument : arguments)
                    argument = reader.Argument();
                // Both effects get the same list, whatever its length and types. Only a wave that
                // started is updated, but both are stopped even if their start was refused.
                vignetteEffect.StartEffect(&arguments);
                if (waveEffect.StartEffect(&arguments))
                    waveEffect.OnUpdate();
                vignetteEffect.StopEffect();
                waveEffect.StopEffect();
            }
        }
        CheckItems(mgr);
    }
    // The manager goes first, while the preferences and the settings it was given still exist;
    // setting is a local of this function.
    MirvQualityMgr::ResetInstance();
    RenderPipelineAsset::current = nullptr;
    QualityMgr::preferences = nullptr;
    SystemInfo::Reset();
}

}  // namespace

VELK_FUZZ_TARGET(input) {
    // Run is a separate function so that its local references are gone before the frame below
    // frees objects.
    Run(input);
    // Frees the objects that the input let go, so that no input leaves the next one a bigger heap.
    FrameLoop::RunFrame();
}

}  // namespace velk
