// Writes the quality settings' asset, "QualitySetting.prefab", with the client's own tables, to the file that its
// one argument names.

#include "base/bytes.h"
#include "base/io/file.h"
#include "base/json/json.h"
#include "base/serialization/json_mapper.h"
#include "render/quality/quality/mirv_quality_setting.h"

int main(int argc, char** argv) {
    using namespace velk::Quarv::Quality;
    if (argc != 2)
        return 2;
    MirvQualitySetting::PlatformSetting tables;
    tables.Reset(QualityPlatform::Android);
    const std::string setting = velk::JsonMapper().Write(tables).ToString();
    const std::string prefab =
        R"({"name": "QualitySetting", "components": [{"$type": "Quarv.Quality.MirvQualitySetting", "_SettingsAndroid": )" +
        setting + "}]}\n";
    velk::File::Replace(argv[1], velk::AsBytes(prefab));
}
