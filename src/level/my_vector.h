#pragma once
// A position as the level record stores it, free of any engine vector type.
namespace Vantoro::Level {

struct MyVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    MyVector() = default;
    MyVector(float x, float y, float z) : x(x), y(y), z(z) {}
    bool operator==(const MyVector&) const = default;
};

inline MyVector ToMyVector(float x, float y, float z) { return MyVector(x, y, z); }

}  // namespace Vantoro::Level
