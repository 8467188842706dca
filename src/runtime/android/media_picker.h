#pragma once

#include <string>
#include <variant>
#include <vector>

#include "base/bytes.h"
#include "base/delegate.h"
#include "runtime/scene/ref.h"
#include "runtime/system/replaceable.h"

namespace velk {

class Texture2D;

enum class GalleryAccess { Denied, Granted };
enum class CameraAccess { Denied, Granted };

/// The device's gallery and camera. A request tells at once whether it is allowed; if so, its handler is called
/// later, on the main thread. A player who cancels gives an empty path, or none. Main thread only.
class MediaPicker : public Replaceable<MediaPicker> {
public:
    using PathHandler = Action<const std::string&>;
    using PathsHandler = Action<const std::vector<std::string>&>;
    /// (saved, why not)
    using SaveHandler = Action<bool, const std::string&>;
    /// A texture, a file's path, or a file's content.
    using Source = std::variant<Ref<Texture2D>, std::string, Bytes>;

    /// Has neither gallery nor camera and denies both, but loads PNG and JPEG files.
    static MediaPicker& Desktop();

    /// `mediaType` is such as "image/*".
    virtual GalleryAccess PickOne(const std::string& mediaType, PathHandler handler) = 0;
    virtual GalleryAccess PickSeveral(const std::string& mediaType, PathsHandler handler) = 0;
    /// These two use the default camera and quality, without limits, and keep the camera's own format.
    virtual CameraAccess TakePicture(PathHandler handler) = 0;
    virtual CameraAccess RecordVideo(PathHandler handler) = 0;
    /// The ending of `fileName` tells a picture from a video.
    virtual GalleryAccess Save(const Source& source, const std::string& album, const std::string& fileName,
                               SaveHandler handler) = 0;

    /// Shows the page on which the player can grant access.
    virtual void OpenSettings() = 0;

    /// At full size, with mipmaps, not linear and not readable. Throws for a file that is no image.
    virtual Ref<Texture2D> LoadImage(const std::string& path) = 0;
    /// At full size and not readable; empty when none can be made.
    virtual Ref<Texture2D> MakeVideoThumbnail(const std::string& path) = 0;
};

}  // namespace velk
