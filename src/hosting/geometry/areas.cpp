#include "hosting/geometry/areas.h"

#include "base/errors.h"

namespace velk::HostingServer {
namespace {

struct Band {
    double lower, upper;
};

/// Anything but two offsets gives the centre's height alone.
Band BandOf(Vector3D center, std::span<const float> offsets) {
    return offsets.size() == 2 ? Band{center.Y + offsets[0], center.Y + offsets[1]} : Band{center.Y, center.Y};
}

}  // namespace

std::shared_ptr<AreaCircle> AreaCircle::Create(Vector3D center, std::span<const float> param) {
    if (param.empty())
        throw ArgumentException("圆形区域参数错误");
    const Band band = BandOf(center, param.subspan(1));
    return std::make_shared<AreaCircle>(center.ToVector2D(), param[0], band.lower, band.upper);
}

std::shared_ptr<AreaRectangle> AreaRectangle::Create(Vector3D center, std::span<const float> param) {
    if (param.size() < 2)
        throw ArgumentException("矩形区域参数错误");
    const Band band = BandOf(center, param.subspan(2));
    return std::make_shared<AreaRectangle>(center.ToVector2D(), param[0], param[1], band.lower, band.upper);
}

bool AreaRectangle::IsPosInArea2D(Vector3D pos) const {
    const auto within = [error = ErrorAcceptable()](double position, double middle, double extent) {
        return middle - extent / 2 - error < position && position < middle + extent / 2 + error;
    };
    return within(pos.X, Center.X, Length) && within(pos.Z, Center.Z, Width);
}

class EAreaType::EAreaTypeCircle final : public EAreaType {
public:
    EAreaTypeCircle() : EAreaType(0) {}

    std::shared_ptr<AbstractArea> CreateArea(Vector3D center, std::span<const float> param) const override {
        return AreaCircle::Create(center, param);
    }
};

class EAreaType::EAreaTypeRectangle final : public EAreaType {
public:
    EAreaTypeRectangle() : EAreaType(1) {}

    std::shared_ptr<AbstractArea> CreateArea(Vector3D center, std::span<const float> param) const override {
        return AreaRectangle::Create(center, param);
    }
};

const EAreaType& EAreaType::CIRCLE = EAreaTypeCircle();
const EAreaType& EAreaType::RECTANGLE = EAreaTypeRectangle();

const EAreaType& EAreaType::TypeOf(int type) {
    for (const EAreaType* kind : {&CIRCLE, &RECTANGLE})
        if (kind->Type == type)
            return *kind;
    throw ArgumentException("非法的区域类型: " + std::to_string(type));
}

}  // namespace velk::HostingServer
