#pragma once

#include <string>

namespace velk {

/// A request to upload a picture. Its credentials are never logged or stored.
struct AlbumPhotoModel {
    std::string securityToken;
    std::string KeyId;
    std::string KeySecret;
    /// The name to store it under.
    std::string PathServerPic;
    std::string PathLocalPic;
    /// A host, without a scheme.
    std::string EndPoint;
    std::string BucketName;
};

}  // namespace velk
