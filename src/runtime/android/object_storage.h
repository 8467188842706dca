#pragma once

#include <string>

#include "runtime/system/replaceable.h"

namespace velk {

/// A service that keeps files in buckets.
class ObjectStorage : public Replaceable<ObjectStorage> {
public:
    /// Never to be logged.
    struct Account {
        std::string endpoint;
        std::string keyId;
        std::string keySecret;
        std::string securityToken;
    };

    /// Has no service, so every transfer fails.
    static ObjectStorage& Desktop();

    /// Blocks until the file is stored, or throws.
    virtual void PutFile(const Account& account, const std::string& bucket, const std::string& objectName,
                         const std::string& localPath) = 0;
};

}  // namespace velk
