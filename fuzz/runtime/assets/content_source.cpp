/*
 * Loads the same bytes under six names and copies any scene object that results. Payload gathers
 * field kinds that a reader must handle, reached through a component, Holder, or an asset, Data.
 * Echo answers any name beginning with "a.", so a reference inside the content can lead back to
 * that content.
 */
#include <map>

#include "base/math/color.h"
#include "base/math/curve.h"
#include "base/reflection/describe.h"
#include "fuzz/support/target.h"
#include "runtime/assets/asset.h"
#include "runtime/assets/content_library.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/instantiate.h"

namespace velk {
namespace {

struct Payload {
    Ref<Object> link;
    std::map<int, Color> tints;
    std::optional<Curve> curve;
    std::vector<Value> values;
    // Lets a payload nest in itself, as deep as the content says.
    std::shared_ptr<Payload> next;
};

struct Holder : Component {
    Payload payload;
};

struct Data : Asset {
    Payload payload;
};

VELK_REGISTER_TYPE(Payload, "Payload")
    .Field("link", &Payload::link)
    .Field("tints", &Payload::tints)
    .Field("curve", &Payload::curve)
    .Field("values", &Payload::values)
    .Field("next", &Payload::next);
VELK_REGISTER_TYPE(Holder, "Holder").Base<Component>().Field("payload", &Holder::payload);
VELK_REGISTER_TYPE(Data, "Data").Base<Asset>().Field("payload", &Data::payload);

/// Every name is a file with the same content, so that references lead somewhere.
class Echo final : public ContentLibrary {
public:
    explicit Echo(ByteView content) : m_content(content) {}
    // Unloads before this class's part of the object is gone.
    ~Echo() override { UnloadAll(); }

    bool Contains(const std::string& name) const override { return name.starts_with("a."); }

private:
    Bytes ReadFile(const std::string&) const override { return {m_content.begin(), m_content.end()}; }
    ContentLibrary* Locate(const std::string&, const std::string&) override { return this; }

    // A view, not a copy, so the input must outlive the library.
    ByteView m_content;
};

}  // namespace

VELK_FUZZ_TARGET(input) {
    FrameLoop::RunFrame();
    Echo library(input);
    // The try sits inside the loop, so a name that is refused does not keep the later ones from
    // loading.
    for (const char* name : {"a.prefab", "a.asset", "a.mat", "a.spriteatlas", "a.png", "a.terrain"}) {
        try {
            if (const auto source = library.Load(name, TypeOf<Object>()).As<SceneObject>())
                DestroyNow(CopyAsTemplate(source));
        } catch (const FormatException&) {
        }
    }
}

}  // namespace velk
