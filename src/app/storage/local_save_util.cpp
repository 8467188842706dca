/*
 * Turns a whole object into bytes and back, with one file per name in a folder named after the
 * hero's id. The path is worked out anew on each call, so it follows a change of hero.
 */
#include "app/storage/local_save_util.h"

#include "app/modules/main_hero_mod.h"
#include "app/support/d.h"
#include "base/io/file.h"
#include "base/serialization/object_serializer.h"
#include "runtime/system/application.h"

namespace velk {
namespace {

std::string RoleFolder() {
    return Format("{0}/{1}/", Application::DataFolder, MainHeroMod::Inst().HumanID);
}

}  // namespace

void LocalSaveUtil::SaveData(const Value& data, std::string_view fileName) {
    if (data.IsEmpty() || MainHeroMod::Inst().HumanID == 0)
        return;
    Directory::Create(RoleFolder());
    // The bytes are complete before the file is replaced, so an object that can't be serialised
    // costs no earlier save.
    Bytes content;
    try {
        content = ObjectSerializer::Serialize(data);
    } catch (const Exception& error) {
        D::error(error.Message());
        return;
    }
    File::Replace(RoleFolder().append(fileName), content);
}

Value LocalSaveUtil::LoadData(std::string_view fileName) {
    // Without a hero the id in the path is 0, a folder that `SaveData` doesn't write to.
    const std::string file = RoleFolder().append(fileName);
    if (!File::Exists(file))
        return {};
    const Bytes content = File::ReadBytes(file);
    try {
        return ObjectSerializer::Deserialize(content);
    } catch (const Exception& error) {
        D::error(error.Message());
        return {};
    }
}

}  // namespace velk
