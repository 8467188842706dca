#pragma once

#include <memory>

#include "hosting/geometry/vector3d.h"

namespace velk::HostingServer {

/// A region of the ground, without its outline, and a band of heights, with both its ends.
class AbstractArea {
public:
    AbstractArea(Vector2D center, double lowerY, double upperY) : Center(center), LowerY(lowerY), UpperY(upperY) {}
    virtual ~AbstractArea() = default;

    /// How far the outline is pushed outwards.
    float ErrorAcceptable() const { return m_errorAcceptable; }
    virtual void SetErrorAcceptable(float errorAcceptable) { m_errorAcceptable = errorAcceptable; }

    virtual bool IsPosInArea2D(Vector3D pos) const = 0;
    virtual bool IsPosInArea3D(Vector3D pos) const { return pos.Y >= LowerY && pos.Y <= UpperY && IsPosInArea2D(pos); }

    const Vector2D Center;
    const double LowerY;
    const double UpperY;

private:
    float m_errorAcceptable = 0;
};

class AreaCircle : public AbstractArea {
public:
    /// From [radius] or [radius, lower offset, upper offset]. Throws `ArgumentException` without a radius.
    static std::shared_ptr<AreaCircle> Create(Vector3D center, std::span<const float> param);

    AreaCircle(Vector2D center, double radius, double lowerY, double upperY)
        : AbstractArea(center, lowerY, upperY), Radius(radius) {}
    AreaCircle(Vector2D center, double radius, double lowerY) : AreaCircle(center, radius, lowerY, lowerY) {}

    /// With the tolerance.
    double RadiusSquare() const { return (Radius + ErrorAcceptable()) * (Radius + ErrorAcceptable()); }
    bool IsPosInArea2D(Vector3D pos) const override { return pos.Distance2DSquared(Center) < RadiusSquare(); }

    const double Radius;
};

/// Along the axes: `Length` along X and `Width` along Z.
class AreaRectangle : public AbstractArea {
public:
    /// From [length, width] or [length, width, lower offset, upper offset]. Throws `ArgumentException` for fewer.
    static std::shared_ptr<AreaRectangle> Create(Vector3D center, std::span<const float> param);

    AreaRectangle(Vector2D center, double length, double width, double lowerY, double upperY)
        : AbstractArea(center, lowerY, upperY), Length(length), Width(width) {}
    AreaRectangle(Vector2D center, double length, double width, double lowerY)
        : AreaRectangle(center, length, width, lowerY, lowerY) {}

    bool IsPosInArea2D(Vector3D pos) const override;

    const double Length;
    const double Width;
};

/// The kinds of area, by the numbers that tables give them.
class EAreaType {
public:
    class EAreaTypeCircle;
    class EAreaTypeRectangle;

    static const EAreaType& CIRCLE;
    static const EAreaType& RECTANGLE;

    /// Throws `ArgumentException` for an unknown number.
    static const EAreaType& TypeOf(int type);
    static std::shared_ptr<AbstractArea> CreateArea(int areaType, Vector3D center, std::span<const float> param) {
        return TypeOf(areaType).CreateArea(center, param);
    }

    virtual ~EAreaType() = default;
    virtual std::shared_ptr<AbstractArea> CreateArea(Vector3D center, std::span<const float> param) const = 0;

    const int Type;

private:
    explicit EAreaType(int type) : Type(type) {}
};

}  // namespace velk::HostingServer
