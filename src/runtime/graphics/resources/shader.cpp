/*
 * Turns shader sources with `//! ` header lines into shader objects and finds them by name. The
 * constructor passes each such line to `ReadDirective`, which fills in the name, defaults, render
 * state, passes and levels of detail. `Find` searches the built-in shaders, read once from their
 * folder, and then those registered by `AddLoaded`. Fallbacks are kept as names and looked up only
 * when `AtLod` walks the chain, so shaders can be made in any order.
 */
#include "runtime/graphics/resources/shader.h"

#include <span>

#include "base/containers/ordered_map.h"
#include "base/immortal.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "runtime/assets/built_in.h"

namespace velk {
namespace {

// The space belongs to the prefix, and the line must start with it: an indented one, or `//!lod`,
// is left as a plain comment.
constexpr std::string_view DIRECTIVE = "//! ";

using Shaders = OrderedMap<std::string, Ref<Shader>>;

Shaders LoadBuiltInShaders() {
    Shaders shaders;
    for (const std::string& path : Directory::Files(BuiltIn::Folder() + "/shaders", "*.glsl")) {
        const Ref<Shader> shader = MakeRef<Shader>(path, File::ReadText(path));
        // Filed under the name after construction, since a `name` directive replaces the path
        // given here.
        shaders.Add(shader->Name(), shader);
    }
    return shaders;
}

Ref<Texture> BuiltInTexture(std::string_view name) {
    // An empty reference still declares the property: it is stored in the defaults like any other
    // texture.
    if (name == "white")
        return {};
    if (name == "black")
        return Texture2D::Black();
    if (name == "grey")
        return Texture2D::Grey();
    if (name == "linear-grey")
        return Texture2D::LinearGrey();
    if (name == "red")
        return Texture2D::Red();
    if (name == "normal")
        return Texture2D::FlatNormal();
    throw FormatException(Format("There is no built-in texture '{0}'.", name));
}

/// Shaders built from content, which live as long as their bundles keep them.
std::vector<Ref<Shader>>& LoadedShaders() {
    static Immortal<std::vector<Ref<Shader>>> loaded;
    return *loaded;
}

}  // namespace

VELK_REGISTER_TYPE(Shader, "Shader").Base<Asset>();

Ref<Shader> Shader::Find(std::string_view name) {
    // Runs on the first call only. A bad header in any built-in shader throws out of that call,
    // and the next call then tries again. Shader's constructor must not call `Find`, which would
    // enter this initialisation a second time.
    static Immortal<Shaders> shaders(LoadBuiltInShaders());
    if (Ref<Shader> builtIn = shaders->GetOrDefault(name))
        return builtIn;
    // Dropped before the search, because the search reads the name of every entry.
    std::erase_if(LoadedShaders(), [](const Ref<Shader>& shader) { return !shader; });
    const auto found =
        std::ranges::find_if(LoadedShaders(), [&](const Ref<Shader>& shader) { return shader->Name() == name; });
    return found == LoadedShaders().end() ? Ref<Shader>() : *found;
}

void Shader::AddLoaded(const Ref<Shader>& shader) {
    LoadedShaders().push_back(shader);
}

PropertyBlock& Shader::Globals() {
    static Immortal<PropertyBlock> globals;
    return *globals;
}

Keywords& Shader::GlobalKeywords() {
    static Immortal<Keywords> keywords;
    return *keywords;
}

void Shader::SetGlobalKeyword(std::string_view keyword, bool on) {
    // Looked up first: an emplace would make a node even for a keyword that is already on.
    if (on) {
        if (!GlobalKeywords().contains(keyword))
            GlobalKeywords().emplace(keyword);
    } else if (const auto found = GlobalKeywords().find(keyword); found != GlobalKeywords().end())
        GlobalKeywords().erase(found);
}

Shader::Shader(std::string name, std::string source) : m_source(std::move(source)) {
    // Set before the header is read, so that an error in it can name the shader. After a `name`
    // directive, errors use the new name.
    SetName(std::move(name));
    int number = 0;
    // All lines are looked at, not just those at the top, so a directive also counts further down
    // in the source.
    for (const std::string& line : SplitLines(m_source)) {
        ++number;
        if (!line.starts_with(DIRECTIVE))
            continue;
        try {
            ReadDirective(Split(line.substr(DIRECTIVE.size()), " ", EmptyPieces::Drop));
        } catch (const Exception& error) {
            // Also a line that lacks a word, or holds a word that is no number where one belongs.
            throw FormatException(Format("The shader '{0}', header line {1}: {2}", Name(), number, error.Message()));
        }
    }
    if (m_passes.empty())
        m_passes.emplace_back(FORWARD_PASS);
    // `AtLod` takes the first level that fits, which is the highest only in this order: `lod 100
    // 300 200` becomes 300, 200, 100.
    std::ranges::sort(m_lods, std::greater<>());
}

Shader* Shader::AtLod(int maximum, int& level) {
    // Fallbacks may form a circle, such as A to B to A. Meeting a shader again ends the loop, and
    // the result is null.
    std::vector<const Shader*> seen;
    for (Shader* shader = this; shader && std::ranges::find(seen, shader) == seen.end();) {
        seen.push_back(shader);
        if (shader->m_lods.empty()) {
            level = 0;
            return shader;
        }
        // With levels 300 and 100 and a maximum of 200, this picks 100. With a maximum of 50
        // nothing fits and the fallback is tried under the same maximum.
        if (const auto fits = std::ranges::find_if(shader->m_lods, [&](int lod) { return lod <= maximum; });
            fits != shader->m_lods.end()) {
            level = *fits;
            return shader;
        }
        shader = shader->m_fallback.empty() ? nullptr : Find(shader->m_fallback).Get();
    }
    return nullptr;
}

void Shader::ReadStencil(const std::vector<std::string>& words) {
    // The position of a word is cast to the enum value, so both tables must keep the order of
    // `StencilState::Test` and `StencilState::Operation`.
    static constexpr std::string_view TESTS[] = {"always", "equal", "not-equal"};
    static constexpr std::string_view OPERATIONS[] = {"replace", "keep", "zero", "increment"};
    const auto indexOf = [&](std::span<const std::string_view> names, const std::string& word) {
        const auto found = std::ranges::find(names, word);
        if (found == names.end())
            throw FormatException(Format("'{0}' is no stencil test or operation.", word));
        return static_cast<int>(found - names.begin());
    };
    StencilState& stencil = state.stencil;
    // The words are the test, the reference, the mask and the operation. `stencil equal 1 255
    // keep` passes where the stored value is 1 and leaves it as it is.
    stencil.test = static_cast<StencilState::Test>(indexOf(TESTS, At(words, 1)));
    // The reference and the mask are numbers, or the names of the properties that hold them.
    const auto byte = [](const std::string& word) { return Math::ToInt<std::uint8_t>(Parse<float>(word)); };
    const std::string& reference = At(words, 2);
    const std::string& mask = At(words, 3);
    if (reference.starts_with('_'))
        stencil.referenceProperty = PropertyId(std::string_view(reference));
    else
        stencil.reference = byte(reference);
    if (mask.starts_with('_'))
        stencil.maskProperty = PropertyId(std::string_view(mask));
    else
        stencil.readMask = stencil.writeMask = byte(mask);
    stencil.passOperation = static_cast<StencilState::Operation>(indexOf(OPERATIONS, At(words, 4)));
}

void Shader::ReadDirective(const std::vector<std::string>& words) {
    const std::string& kind = At(words, 0);
    const auto number = [&](int index) { return Parse<float>(At(words, index)); };

    if (kind == "name") {
        // Joined again because a name may hold spaces; a run of several comes out as one.
        SetName(Join(std::span(words).subspan(1), " "));
    } else if (kind == "float") {
        defaults.SetFloat(std::string_view(At(words, 1)), number(2));
    } else if (kind == "vector") {
        defaults.SetVector(std::string_view(At(words, 1)), {number(2), number(3), number(4), number(5)});
    } else if (kind == "texture") {
        defaults.SetTexture(std::string_view(At(words, 1)), BuiltInTexture(words.size() > 2 ? words[2] : "white"));
    } else if (kind == "include") {
        // `At` comes first and fails for a missing word, so `words[1]` exists in the rest of the
        // branch.
        if (!Path::IsSafeName(At(words, 1)) || !File::Exists(BuiltIn::Folder() + "/shaders/" + words[1]))
            throw FormatException(Format("'{0}' is no file of the built-in shaders.", words[1]));
        m_includes.push_back(words[1]);
    } else if (kind == "lod") {
        // The bound of at least 2 makes a bare `lod` read word 1 and fail, where it would
        // otherwise pass as a shader without levels.
        for (std::size_t index = 1; index < std::max<std::size_t>(words.size(), 2); ++index)
            m_lods.push_back(Math::ToInt(number(static_cast<int>(index))));
    } else if (kind == "fallback") {
        m_fallback = Join(std::span(words).subspan(1), " ");
        if (m_fallback.empty())
            throw FormatException("A fallback names a shader.");
    } else if (kind == "define") {
        m_defines.push_back(At(words, 1));
    } else if (kind == "transparent" || kind == "additive") {
        // Replaces the whole state, so `queue`, `stencil`, `two-sided` and `on-top` must come
        // after it to have effect: `queue 3100` followed by `transparent` ends at 3000.
        state = {.queue = RenderState::TRANSPARENT_QUEUE,
                 .blend = kind == "additive" ? BlendMode::Additive : BlendMode::Alpha,
                 .depthWrite = false,
                 .cullBack = false};
    } else if (kind == "pass") {
        // One line may list several passes, and further lines add to them. The default pass is
        // then not added, so a shader that wants it too must list it.
        m_passes.insert(m_passes.end(), words.begin() + 1, words.end());
    } else if (kind == "queue") {
        state.queue = Math::ToInt(number(1));
    } else if (kind == "vertex") {
        customVertex = true;
    } else if (kind == "stencil") {
        ReadStencil(words);
    } else if (kind == "two-sided") {
        state.cullBack = false;
    } else if (kind == "on-top") {
        state.depthTest = state.depthWrite = false;
    } else {
        throw FormatException(Format("The directive '{0}' is unknown.", kind));
    }
}

}  // namespace velk
