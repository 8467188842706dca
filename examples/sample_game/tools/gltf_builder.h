#pragma once

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace sample {

/// Builds a glTF 2.0 model in memory: data appended to its one buffer, each piece its own view and accessor, nodes
/// under their parents, and pictures kept in the buffer.
class GltfBuilder {
public:
    GltfBuilder() {
        model.asset.version = "2.0";
        model.buffers.emplace_back();
    }

    /// An accessor of `count` elements over `items`; positions get their bounds, as the format asks.
    template <class T>
    int Add(const std::vector<T>& items, int componentType, int type, int count, bool indices = false) {
        const int view = AddView(items.data(), items.size() * sizeof(T));
        model.bufferViews[static_cast<std::size_t>(view)].target = indices ? TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER : 0;

        tinygltf::Accessor accessor;
        accessor.bufferView = view;
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = static_cast<std::size_t>(count);
        if constexpr (std::is_same_v<T, float>)
            if (type == TINYGLTF_TYPE_VEC3) {
                accessor.minValues = {1e9, 1e9, 1e9};
                accessor.maxValues = {-1e9, -1e9, -1e9};
                for (std::size_t i = 0; i < items.size(); ++i) {
                    accessor.minValues[i % 3] = std::min<double>(accessor.minValues[i % 3], items[i]);
                    accessor.maxValues[i % 3] = std::max<double>(accessor.maxValues[i % 3], items[i]);
                }
            }
        model.accessors.push_back(accessor);
        return static_cast<int>(model.accessors.size() - 1);
    }

    /// A PNG picture, kept in the buffer, and a texture of it that repeats and filters; its texture's index.
    int AddPicture(const std::string& name, const std::vector<unsigned char>& png) {
        tinygltf::Image image;
        image.name = name;
        image.mimeType = "image/png";
        image.bufferView = AddView(png.data(), png.size());
        model.images.push_back(image);
        tinygltf::Texture texture;
        texture.source = static_cast<int>(model.images.size() - 1);
        model.textures.push_back(texture);
        return static_cast<int>(model.textures.size() - 1);
    }

    int Node(const std::string& name, std::vector<double> translation, int parent) {
        tinygltf::Node node;
        node.name = name;
        node.translation = std::move(translation);
        model.nodes.push_back(node);
        const int index = static_cast<int>(model.nodes.size() - 1);
        if (parent >= 0)
            model.nodes[static_cast<std::size_t>(parent)].children.push_back(index);
        return index;
    }

    /// ".gltf" text with its buffer inside.
    std::string Text() {
        std::ostringstream text;
        tinygltf::TinyGLTF writer;
        writer.WriteGltfSceneToStream(&model, text, true, false);
        return text.str();
    }

    tinygltf::Model model;

private:
    int AddView(const void* bytes, std::size_t size) {
        auto& data = model.buffers.at(0).data;
        while (data.size() % 4 != 0)
            data.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = size;
        data.resize(data.size() + size);
        std::memcpy(data.data() + view.byteOffset, bytes, size);
        model.bufferViews.push_back(view);
        return static_cast<int>(model.bufferViews.size() - 1);
    }
};

}  // namespace sample
