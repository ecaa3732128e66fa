#pragma once
// An image in CPU memory: sprites loaded from PNG assets, font atlases, screenshots read back.
// The pixels stay on the CPU so headless runs and tests can inspect them; the OpenGL backend
// uploads a texture the first time it is drawn and again whenever its revision changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/render/gpu_resource_id.h"

namespace Vantoro::Engine {

enum class TextureFormat {
    Alpha8,  // one byte per pixel: coverage (font atlases), drawn as white with that alpha
    Rgba8,   // four bytes per pixel, straight alpha
};

class Texture {
public:
    // Rows run from the top of the image down. `pixels` must hold width * height * bytesPerPixel.
    Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG asset by path without extension ("UI/Icons/Star"), cached; nullptr (logged) when it is
    // missing or not a readable image.
    static std::shared_ptr<Texture> Load(const std::string& assetPath);
    static std::shared_ptr<Texture> FromPngFile(const std::string& filePath);
    static std::shared_ptr<Texture> FromEncodedBytes(const std::vector<std::uint8_t>& bytes, const std::string& nameForLog);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // RGBA of one pixel (x from the left, y from the top); Alpha8 reads as white with that alpha.
    Vec4 PixelAt(int x, int y) const;

    // Unique for the life of the process, never reused: what GPU caches key on.
    std::uint64_t id() const { return id_.value(); }
    // Bumped by every change of the pixels.
    std::uint64_t revision() const { return revision_; }
    std::vector<std::uint8_t>& EditPixels() { ++revision_; return pixels_; }

    bool SavePng(const std::string& filePath) const;

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;
    GpuResourceId id_;
    std::uint64_t revision_ = 1;
};

}  // namespace Vantoro::Engine
