#pragma once

#include "base/math/color.h"
#include "base/math/vector.h"
#include "base/wire/coded_stream.h"

namespace velk::ZoEngine::Implement {

/// The nested message of a 3-vector in act records: fields 1 to 3, each a fixed32 float.
struct PVector3 {
    float X = 0, Y = 0, Z = 0;
    /// 0 or less: not computed yet.
    int memoizedSerializedSize = 0;

    bool IsInitialized() const { return true; }
    /// Reads up to the end of the input or a tag of 0; what it does not know is skipped.
    void MergeFrom(CodedInputStream& input);
    void WriteTo(CodedOutputStream& output) const;
    int SerializedSize();
    int CalcSerializedSize();
};

/// A 4-vector: fields 1 to 4.
struct PVector4 {
    float X = 0, Y = 0, Z = 0, W = 0;
    int memoizedSerializedSize = 0;

    bool IsInitialized() const { return true; }
    void MergeFrom(CodedInputStream& input);
    void WriteTo(CodedOutputStream& output) const;
    int SerializedSize();
    int CalcSerializedSize();
};

/// A colour: fields 1 to 4, red, green, blue and alpha.
struct PColor {
    float R = 0, G = 0, B = 0, A = 0;
    int memoizedSerializedSize = 0;

    bool IsInitialized() const { return true; }
    void MergeFrom(CodedInputStream& input);
    void WriteTo(CodedOutputStream& output) const;
    int SerializedSize();
    int CalcSerializedSize();
};

/// Between the engine's vectors and colours and their messages. A message made here is not sized yet.
struct Vector3Extension {
    static Vector3 PVector3ToVector3(const PVector3& vector) { return {vector.X, vector.Y, vector.Z}; }
    static PVector3 Vector3ToPVector3(Vector3 vector) { return {vector.x, vector.y, vector.z}; }
    static Vector2 PVector3ToVector2(const PVector3& vector) { return {vector.X, vector.Y}; }
    static PVector3 Vector2ToPVector3(Vector2 vector) { return {vector.x, vector.y, 0}; }
    static Vector4 PVector4ToVector4(const PVector4& vector) { return {vector.X, vector.Y, vector.Z, vector.W}; }
    static PVector4 Vector4ToPVector4(Vector4 vector) { return {vector.x, vector.y, vector.z, vector.w}; }
    static Color PColorToColor(const PColor& color) { return {color.R, color.G, color.B, color.A}; }
    static PColor ColorToPColor(Color color) { return {color.r, color.g, color.b, color.a}; }

    /// Whether x and z are exactly equal; y is not compared.
    static bool EqualsVector3(Vector3 vec1, const Vector3& vec2) { return vec1.x == vec2.x && vec1.z == vec2.z; }
};

}  // namespace velk::ZoEngine::Implement
