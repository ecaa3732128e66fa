/*
 * Packs glyphs from a TrueType file into one atlas per baked size, then measures and lays out text
 * from the stored metrics. Load goes through a cache to FromTtfBytes, whose Init fills the metrics
 * and bakes; after that the font is only read. MeasureText and Layout both choose a bake for the
 * requested size, decode and split the text, and add up scaled advances. Atlas rows run down and
 * layout runs up, so glyph boxes are flipped once, while baking.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/assets/asset_store.h"
#include "engine/platform/log.h"
#include "engine/render/utf8.h"

namespace Vantoro::Engine {
namespace {

struct CodepointRange {
    char32_t first;
    char32_t last;
};

// Latin, Latin-1, Latin Extended-A, Cyrillic, and the dashes, quotes, ellipsis, euro and numero
// signs that translated texts use.
constexpr CodepointRange BAKED_RANGES[] = {
    {0x20, 0x7E}, {0xA0, 0xFF}, {0x100, 0x17F}, {0x400, 0x4FF},
    {0x2010, 0x2026}, {0x20AC, 0x20AC}, {0x2116, 0x2116},
    // Arrows and geometric shapes: the glyphs of the drive buttons.
    {0x2190, 0x21BB}, {0x25A0, 0x25CF},
};
// Sizes chosen so that each request is at most a factor of two below its bake: readable captions
// at 720p and large headlines at 1080p without blur.
constexpr float BAKED_SIZES[] = {18.0f, 36.0f, 72.0f};
constexpr int ATLAS_WIDTH = 1024;
constexpr int ATLAS_MAX_HEIGHT = 4096;
constexpr int GLYPH_PADDING = 2;
// Must lie in a baked range, or GlyphOf throws for characters without a glyph.
constexpr char32_t FALLBACK = U'?';

struct Glyph {
    UiRect box;       // at the bake size: x offset from the pen, y offset of the bottom from the baseline
    UiUv uv;
    float advance = 0.0f;
};

struct Bake {
    float size = 0.0f;
    std::unique_ptr<Texture> atlas;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// Both ends count: 0x20 to 0x7E is 126 - 32 + 1 = 95 glyphs.
int RangeCount(const CodepointRange& r) { return static_cast<int>(r.last - r.first + 1); }

}  // namespace

struct Font::Impl {
    // stb_truetype keeps a pointer to these bytes in `info`, so they must outlive it and stay
    // unchanged.
    std::vector<std::uint8_t> ttf;
    stbtt_fontinfo info{};
    float ascentUnits = 0.0f, descentUnits = 0.0f, lineGapUnits = 0.0f, emUnits = 1.0f;
    std::vector<Bake> bakes;
    std::vector<float> bakedSizes;

    bool Init(const std::string& name);
    bool BakeAt(float size, Bake& bake) const;
    const Bake& BakeFor(float size) const;
    const Glyph& GlyphOf(const Bake& bake, char32_t cp) const;
    float Scale(float size) const { return size / emUnits; }
    // With ascent 800, descent -200 and gap 100 the em is 1000; at size 20 and spacing 1 a line
    // advances 1100 * 0.02 = 22 pixels.
    float LineAdvance(float size, float spacing) const {
        return (ascentUnits - descentUnits + lineGapUnits) * Scale(size) * spacing;
    }
    float LineWidth(const Bake& bake, std::u32string_view line, float size) const;
};

bool Font::Impl::Init(const std::string& name) {
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        Log::Error("Font::Load", "{} is not a TrueType font", name);
        return false;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascentUnits = static_cast<float>(ascent);
    descentUnits = static_cast<float>(descent);
    lineGapUnits = static_cast<float>(lineGap);
    // Descent is negative below the baseline, so this is the full height. stb_truetype scales
    // positive font sizes by the same height, which keeps line metrics and baked glyphs in step.
    emUnits = ascentUnits - descentUnits;
    for (float size : BAKED_SIZES) {
        Bake bake;
        if (!BakeAt(size, bake)) {
            Log::Error("Font::Load", "{}: glyphs at {} px do not fit an atlas", name, size);
            return false;
        }
        bakes.push_back(std::move(bake));
        bakedSizes.push_back(size);
    }
    return true;
}

bool Font::Impl::BakeAt(float size, Bake& bake) const {
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    // `packed` owns the arrays that `ranges` points into and must outlive the packing.
    for (const auto& r : BAKED_RANGES) packed.emplace_back(static_cast<std::size_t>(RangeCount(r)));
    for (std::size_t i = 0; i < packed.size(); ++i) {
        stbtt_pack_range range{};
        range.font_size = size;
        range.first_unicode_codepoint_in_range = static_cast<int>(BAKED_RANGES[i].first);
        range.num_chars = RangeCount(BAKED_RANGES[i]);
        range.chardata_for_range = packed[i].data();
        ranges.push_back(range);
    }
    // Tries heights 256, 512, 1024, 2048 and 4096 with a blank buffer each time, and keeps the
    // first that holds all the glyphs.
    for (int height = 256; height <= ATLAS_MAX_HEIGHT; height *= 2) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(ATLAS_WIDTH) * height, 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, pixels.data(), ATLAS_WIDTH, height, 0, GLYPH_PADDING, nullptr)) return false;
        const bool fitted = stbtt_PackFontRanges(&context, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&context);
        if (!fitted) continue;
        bake.size = size;
        const float w = static_cast<float>(ATLAS_WIDTH), h = static_cast<float>(height);
        for (std::size_t i = 0; i < packed.size(); ++i) {
            for (int k = 0; k < RangeCount(BAKED_RANGES[i]); ++k) {
                const auto& pc = packed[i][static_cast<std::size_t>(k)];
                Glyph glyph;
                // stb_truetype measures y downwards from the baseline. A glyph from yoff -10 to
                // yoff2 3 gets y -3 and height 13: its bottom sits 3 pixels below the baseline.
                glyph.box = {pc.xoff, -pc.yoff2, pc.xoff2 - pc.xoff, pc.yoff2 - pc.yoff};
                glyph.uv = {{pc.x0 / w, pc.y0 / h}, {pc.x1 / w, pc.y1 / h}};
                glyph.advance = pc.xadvance;
                bake.glyphs[BAKED_RANGES[i].first + static_cast<char32_t>(k)] = glyph;
            }
        }
        bake.atlas = std::make_unique<Texture>(ATLAS_WIDTH, height, TextureFormat::Alpha8, std::move(pixels));
        return true;
    }
    return false;
}

// Relies on the bakes being stored smallest first. Size 20 takes the 36 bake and 18 its own; above
// 72 the largest bake is enlarged. Needs at least one bake, which a successful Init ensures.
const Bake& Font::Impl::BakeFor(float size) const {
    for (const auto& bake : bakes)
        if (bake.size >= size) return bake;
    return bakes.back();
}

const Glyph& Font::Impl::GlyphOf(const Bake& bake, char32_t cp) const {
    if (auto it = bake.glyphs.find(cp); it != bake.glyphs.end()) return it->second;
    return bake.glyphs.at(FALLBACK);
}

// Sums advances at the bake size, then scales: 90 pixels in the 36 bake are 60 at size 24. No
// kerning is added, and Layout moves its pen by the same advances, so alignment matches the drawn
// glyphs.
float Font::Impl::LineWidth(const Bake& bake, std::u32string_view line, float size) const {
    float width = 0.0f;
    for (char32_t cp : line) width += GlyphOf(bake, cp).advance;
    return width * size / bake.size;
}

namespace {

// Weak pointers let a font go once its last user drops it; the next Load bakes it again.
std::map<std::string, std::weak_ptr<Font>>& LoadedFonts() {
    static std::map<std::string, std::weak_ptr<Font>> loaded;
    return loaded;
}

// The result has at least one line, even for empty text, so size() - 1 cannot wrap around. A
// carriage return is dropped, and a final newline adds an empty line.
std::vector<std::u32string> SplitLines(std::u32string_view text) {
    std::vector<std::u32string> lines(1);
    for (char32_t cp : text) {
        if (cp == U'\n') lines.emplace_back();
        else if (cp != U'\r') lines.back().push_back(cp);
    }
    return lines;
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& assetPath) {
    auto& loaded = LoadedFonts();
    // The lookup leaves an empty entry on a miss, so a failed load is tried again next time.
    if (auto cached = loaded[assetPath].lock()) return cached;
    auto bytes = AssetStore::LoadBytes(assetPath, {".ttf"});
    if (!bytes) {
        Log::Error("Font::Load", "no font asset {}", assetPath);
        return nullptr;
    }
    auto font = FromTtfBytes(std::move(*bytes), assetPath);
    if (font) loaded[assetPath] = font;
    return font;
}

std::shared_ptr<Font> Font::FromTtfBytes(std::vector<std::uint8_t> ttf, const std::string& nameForLog) {
    auto impl = std::make_unique<Impl>();
    // The bytes move in before Init, which parses them in place.
    impl->ttf = std::move(ttf);
    if (!impl->Init(nameForLog)) return nullptr;
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

float Font::LineHeight(float size) const { return impl_->LineAdvance(size, 1.0f); }
float Font::Ascent(float size) const { return impl_->ascentUnits * impl_->Scale(size); }
// The bakes share the same ranges, so the first answers for all of them.
bool Font::HasGlyph(char32_t codepoint) const { return impl_->bakes.front().glyphs.count(codepoint) > 0; }
const std::vector<float>& Font::bakedSizes() const { return impl_->bakedSizes; }
const Texture& Font::atlas(std::size_t bakeIndex) const { return *impl_->bakes.at(bakeIndex).atlas; }

Vec2 Font::MeasureText(std::string_view utf8, float size) const {
    const Bake& bake = impl_->BakeFor(size);
    const auto lines = SplitLines(DecodeUtf8(utf8));
    float width = 0.0f;
    for (const auto& line : lines) width = std::max(width, impl_->LineWidth(bake, line, size));
    // The first line counts without the gap: with the numbers at LineAdvance, two lines at size 20
    // measure 20 + 22 = 42.
    const float height = (impl_->ascentUnits - impl_->descentUnits) * impl_->Scale(size) +
                         static_cast<float>(lines.size() - 1) * LineHeight(size);
    return {width, height};
}

namespace {

// Greedy word wrap: a line breaks at the last space that keeps it inside `maxWidth`; a word longer
// than the box stays whole on its own line.
template <typename WidthOf>
std::vector<std::u32string> WrapLine(const std::u32string& line, float maxWidth, WidthOf widthOf) {
    std::vector<std::u32string> out;
    std::u32string current;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(U' ', start);
        if (end == std::u32string::npos) end = line.size();
        const std::u32string word = line.substr(start, end - start);
        const std::u32string candidate = current.empty() ? word : current + U' ' + word;
        // An overlong first word is kept, since there is no earlier text to push out. If "ab cd"
        // fits and "ab cd ef" does not, "ab cd" goes out and "ef" starts the next line.
        if (!current.empty() && widthOf(candidate) > maxWidth) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        start = end + 1;
    }
    out.push_back(current);
    return out;
}

}  // namespace

TextLayout Font::Layout(std::string_view utf8, Vec2 boxSize, const TextLayoutSettings& settings) const {
    const float size = settings.size;
    const Bake& bake = impl_->BakeFor(size);
    const float scale = size / bake.size;
    auto widthOf = [&](std::u32string_view line) { return impl_->LineWidth(bake, line, size); };

    std::vector<std::u32string> lines;
    for (auto& line : SplitLines(DecodeUtf8(utf8))) {
        if (!settings.wrap) {
            lines.push_back(std::move(line));
            continue;
        }
        for (auto& wrapped : WrapLine(line, boxSize.x, widthOf)) lines.push_back(std::move(wrapped));
    }

    TextLayout layout;
    // Borrowed from the font, which must outlive the layout.
    layout.atlas = bake.atlas.get();
    layout.lineCount = static_cast<int>(lines.size());
    const float ascent = Ascent(size);
    const float lineAdvance = impl_->LineAdvance(size, settings.lineSpacing);
    const float blockHeight = (impl_->ascentUnits - impl_->descentUnits) * impl_->Scale(size) +
                              static_cast<float>(lines.size() - 1) * lineAdvance;
    // y grows upwards, so this is the top edge of the text. In a box 100 high, a block of 42
    // starts at 100 for Top, 71 for Middle and 42 for Bottom.
    float blockTop = boxSize.y;
    if (settings.vertical == TextAlignV::Middle) blockTop = (boxSize.y + blockHeight) * 0.5f;
    if (settings.vertical == TextAlignV::Bottom) blockTop = blockHeight;

    float widest = 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float lineWidth = widthOf(lines[i]);
        widest = std::max(widest, lineWidth);
        float pen = 0.0f;
        if (settings.horizontal == TextAlignH::Center) pen = (boxSize.x - lineWidth) * 0.5f;
        if (settings.horizontal == TextAlignH::Right) pen = boxSize.x - lineWidth;
        // Whole-pixel baselines and pens keep the stems crisp.
        const float baseline = std::round(blockTop - ascent - static_cast<float>(i) * lineAdvance);
        pen = std::round(pen);
        for (char32_t cp : lines[i]) {
            const Glyph& glyph = impl_->GlyphOf(bake, cp);
            // A space has no area: it adds no quad but still moves the pen.
            if (glyph.box.width > 0.0f && glyph.box.height > 0.0f) {
                // Only the drawn x is rounded here; the pen keeps its fractions, so rounding
                // errors do not add up along the line.
                UiRect rect{std::round(pen + glyph.box.x * scale), baseline + glyph.box.y * scale,
                            glyph.box.width * scale, glyph.box.height * scale};
                layout.glyphs.push_back(GlyphQuad{rect, glyph.uv});
            }
            pen += glyph.advance * scale;
        }
    }
    layout.size = {widest, blockHeight};
    return layout;
}

}  // namespace Vantoro::Engine
