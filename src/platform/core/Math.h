// Small value types for positions, scales and 2D affine transforms.
#pragma once

#include <cmath>

struct Vector2 {
    float x = 0, y = 0;
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float k) const { return {x * k, y * k}; }
    bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    bool operator==(const Vector3&) const = default;
    Vector2 xy() const { return {x, y}; }
};

constexpr float DegToRad = 3.14159265358979f / 180.0f;

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const Affine2D&) const = default;

    // Scales first, then rotates, then moves. (a, b) and (c, d) are where the x and y axes land:
    // 90 degrees with scale (2, 1) gives about (0, 2) and (-1, 0).
    static Affine2D Compose(Vector2 position, float rotationDegrees, Vector2 scale) {
        const float cs = std::cos(rotationDegrees * DegToRad), sn = std::sin(rotationDegrees * DegToRad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    // The result applies m first and this transform second, so a parent's matrix goes on the left.
    Affine2D operator*(const Affine2D& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D Inverse() const {
        const float det = a * d - b * c;
        // A zero scale on either axis flattens the plane and has no inverse; the identity is
        // returned instead of dividing by zero.
        if (det == 0) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    float RotationDegrees() const { return std::atan2(b, a) / DegToRad; }
    // The x scale is a length and never negative, so a mirror shows up in y through the
    // determinant's sign. Scale (-2, 3) without rotation reads back as (2, -3), with
    // RotationDegrees reporting half a turn.
    Vector2 Scale() const {
        const float sx = std::sqrt(a * a + b * b);
        return {sx, sx == 0 ? 0 : (a * d - b * c) / sx};
    }
};

struct Transform {
    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z

    Affine2D LocalMatrix() const { return Affine2D::Compose(localPosition.xy(), localRotation, localScale.xy()); }
};
