#include "runtime/graphics/resources/shader.h"

#include "base/containers/ordered_map.h"
#include "base/immortal.h"
#include "base/io/file.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "runtime/assets/built_in.h"

namespace velk {
namespace {

constexpr std::string_view DIRECTIVE = "//! ";

using Shaders = OrderedMap<std::string, Ref<Shader>>;

Shaders LoadBuiltInShaders() {
    Shaders shaders;
    for (const std::string& path : Directory::Files(BuiltIn::Folder() + "/shaders", "*.glsl")) {
        const Ref<Shader> shader = MakeRef<Shader>(path, File::ReadText(path));
        shaders.Add(shader->Name(), shader);
    }
    return shaders;
}

Ref<Texture> BuiltInTexture(std::string_view name) {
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

}  // namespace

VELK_REGISTER_TYPE(Shader, "Shader").Base<Asset>();

Ref<Shader> Shader::Find(std::string_view name) {
    static Immortal<Shaders> shaders(LoadBuiltInShaders());
    return shaders->GetOrDefault(name);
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
    if (on)
        GlobalKeywords().emplace(keyword);
    else if (const auto found = GlobalKeywords().find(keyword); found != GlobalKeywords().end())
        GlobalKeywords().erase(found);
}

Shader::Shader(std::string name, std::string source) : m_source(std::move(source)) {
    SetName(std::move(name));
    for (const std::string& line : SplitLines(m_source))
        if (line.starts_with(DIRECTIVE))
            ReadDirective(Split(line.substr(DIRECTIVE.size()), " ", EmptyPieces::Drop));
    if (m_passes.empty())
        m_passes.emplace_back(FORWARD_PASS);
}

void Shader::ReadDirective(const std::vector<std::string>& words) {
    const std::string& kind = At(words, 0);
    const auto number = [&](int index) { return Parse<float>(At(words, index)); };

    if (kind == "name") {
        SetName(Join(std::span(words).subspan(1), " "));
    } else if (kind == "float") {
        defaults.SetFloat(std::string_view(At(words, 1)), number(2));
    } else if (kind == "vector") {
        defaults.SetVector(std::string_view(At(words, 1)), {number(2), number(3), number(4), number(5)});
    } else if (kind == "texture") {
        defaults.SetTexture(std::string_view(At(words, 1)), BuiltInTexture(words.size() > 2 ? words[2] : "white"));
    } else if (kind == "include") {
        m_includes.push_back(At(words, 1));
    } else if (kind == "transparent" || kind == "additive") {
        state = {.queue = RenderState::TRANSPARENT_QUEUE,
                 .blend = kind == "additive" ? BlendMode::Additive : BlendMode::Alpha,
                 .depthWrite = false,
                 .cullBack = false};
    } else if (kind == "pass") {
        m_passes.insert(m_passes.end(), words.begin() + 1, words.end());
    } else if (kind == "queue") {
        state.queue = Math::ToInt(number(1));
    } else if (kind == "vertex") {
        customVertex = true;
    } else if (kind == "two-sided") {
        state.cullBack = false;
    } else if (kind == "on-top") {
        state.depthTest = state.depthWrite = false;
    } else {
        throw FormatException(Format("The shader '{0}' has the unknown directive '{1}'.", Name(), kind));
    }
}

}  // namespace velk
