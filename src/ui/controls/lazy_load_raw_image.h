#pragma once

#include "runtime/ui/graphics/image.h"
#include "ui/controls/lazy_picture.h"

namespace velk::ZoGUI {

/// A raw image that shows a named texture, loaded through `ZoGUITools::LoadAssetAction`, or a picture file. Disabling
/// it gives either back; only a named texture returns when it is enabled again.
class LazyLoadRawImage : public RawImage, public LazyPicture {
public:
    LazyLoadRawImage() : LazyPicture(static_cast<Graphic&>(*this)) {}

    void Load() { Load(rawImageName); }
    void Load(std::string assetName);
    /// The file is downloaded from `server` when it is missing. An inactive image waits until it is enabled.
    void Load(std::string local, std::string server);
    /// Shows a texture that the caller owns, and forgets the name and the file.
    void SetTexture(Ref<Texture> tex);
    void Unload() { ReleaseAsset(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { ReleaseAsset(); }

    std::string rawImageName;
    /// With whether there is a picture, before `OnLoaded`. What it throws is logged.
    Action<bool> OnLoadedResult;

private:
    void CheckResource();
    void LoadSprite();
    void LoadPictureFile();
    void LoadAssetCallback(const std::string& name, const Ref<Object>& asset);
    void ReleaseAsset();
    void ShowEmptyTexture();

    std::string localPath;
    std::string serverPath;
};

}  // namespace velk::ZoGUI
