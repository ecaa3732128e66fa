/*
 * Creates CPU images from assets, files or encoded bytes, reads single pixels and writes PNGs.
 * Load looks in a process-wide cache before decoding, so a texture is shared for as long as
 * someone holds it and decoded again after that. Both decoding paths ask stb for four channels, so
 * their results are Rgba8 whatever the source held.
 */
#include "engine/render/texture.h"

#include <map>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/assets/asset_store.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

// Weak pointers let a texture die with its last owner; its key stays behind and is refilled by the
// next successful Load.
std::map<std::string, std::weak_ptr<Texture>>& LoadedTextures() {
    static std::map<std::string, std::weak_ptr<Texture>> loaded;
    return loaded;
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), format_(format), pixels_(std::move(pixels)) {
    // Each factor is widened before multiplying so the product is not computed in int. A 4x2 Rgba8
    // image needs 4 * 2 * 4 = 32 bytes.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                 static_cast<std::size_t>(bytesPerPixel());
    if (pixels_.size() != expected) {
        Log::Error("Texture::Texture", "{}x{} needs {} bytes, got {}; padding with zeros", width, height, expected,
                   pixels_.size());
        // Also cuts off surplus bytes. PixelAt and SavePng index by width and height, so they rely
        // on this exact size.
        pixels_.resize(expected, 0);
    }
}

std::shared_ptr<Texture> Texture::Load(const std::string& assetPath) {
    auto& loaded = LoadedTextures();
    // The lookup inserts an empty entry for a new path; locking that gives null, just as for an
    // expired texture.
    if (auto cached = loaded[assetPath].lock()) return cached;
    const auto bytes = AssetStore::LoadBytes(assetPath, {".png", ".jpg"});
    if (!bytes) {
        Log::Error("Texture::Load", "no image asset {}", assetPath);
        return nullptr;
    }
    auto texture = FromEncodedBytes(*bytes, assetPath);
    // Failures are not cached, so a later call tries the asset again.
    if (texture) loaded[assetPath] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::string& filePath) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(filePath.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("Texture::FromPngFile", "{}: {}", filePath, stbi_failure_reason());
        return nullptr;
    }
    // stb owns its buffer, so the pixels are copied out before it is freed.
    std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, TextureFormat::Rgba8, std::move(pixels));
}

std::shared_ptr<Texture> Texture::FromEncodedBytes(const std::vector<std::uint8_t>& bytes, const std::string& nameForLog) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("Texture::FromEncodedBytes", "{}: {}", nameForLog, stbi_failure_reason());
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, TextureFormat::Rgba8, std::move(pixels));
}

Vec4 Texture::PixelAt(int x, int y) const {
    // Outside the image reads as transparent black.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vec4(0.0f);
    // In an Rgba8 image 10 pixels wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t index = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8) return {1.0f, 1.0f, 1.0f, pixels_[index] / 255.0f};
    return Vec4(pixels_[index], pixels_[index + 1], pixels_[index + 2], pixels_[index + 3]) / 255.0f;
}

bool Texture::SavePng(const std::string& filePath) const {
    // Rows are packed without padding. An Alpha8 texture is written as a one-channel greyscale
    // PNG.
    const int stride = width_ * bytesPerPixel();
    if (!stbi_write_png(filePath.c_str(), width_, height_, bytesPerPixel(), pixels_.data(), stride)) {
        Log::Error("Texture::SavePng", "could not write {}", filePath);
        return false;
    }
    return true;
}

}  // namespace Vantoro::Engine
