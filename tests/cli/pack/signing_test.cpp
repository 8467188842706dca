/*
 * Creates a key pair with the pack tool, signs a file with the secret key and opens the result
 * with the public one through the runtime's own container code.
 */
#include <sys/stat.h>

#include <cstdlib>

#include "base/text/format.h"
#include "runtime/package/package_container.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

class PackSigning : public test::RuntimeTest {
protected:
    bool Run(std::string_view arguments) {
        return std::system(Format("cd '{0}' && '{1}' {2} >said 2>&1", data.Path(), VELK_PACK, arguments).c_str()) == 0;
    }
};

TEST_F(PackSigning, ItsKeysSignWhatTheClientOpensAndTheSecretOneIsGuarded) {
    EXPECT_FALSE(Run("keys secret missing/public"));
    // Succeeds only if the failed run before it left no secret behind, because an existing secret
    // is refused, as the next run shows.
    ASSERT_TRUE(Run("keys secret public"));
    EXPECT_FALSE(Run("keys secret public"));
    EXPECT_EQ(data.Read("said"), "secret: File exists\n");
    struct stat facts {};
    ASSERT_EQ(stat(data.PathOf("secret").c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0600u);

    data.Write("game.so", "code");
    ASSERT_TRUE(Run("sign game.so secret sealed"));
    const std::string sealed = data.Read("sealed");
    EXPECT_EQ(AsText(PackageContainer::Open(AsBytes(sealed), data.Read("public"))), "code");
}

}  // namespace
}  // namespace velk
