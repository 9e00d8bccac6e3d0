// A font face read with FreeType: glyph metrics and antialiased coverage bitmaps at any pixel
// size, with kerning. Regular() and Bold() are DejaVu Sans from the system's fonts-dejavu-core;
// when the file is missing, one error line is written and metrics fall back to a plain estimate
// so layout still works (text is then not drawn).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

struct GlyphMetrics {
    float advance = 0;  // pixels to the next pen position
    int left = 0;       // bitmap offset from the pen, pixels right
    int top = 0;        // bitmap offset from the baseline, pixels up
    int width = 0;
    int height = 0;
};

struct GlyphBitmap {
    GlyphMetrics metrics;
    std::vector<std::uint8_t> coverage;  // width * height, 0..255, top row first
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (with an error line) when the file cannot be read as a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    static std::shared_ptr<Font> Regular();
    static std::shared_ptr<Font> Bold();
    static const char* RegularPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
    static const char* BoldPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

    const std::string& path() const { return path_; }
    bool loaded() const { return face_ != nullptr; }
    GlyphMetrics Metrics(char32_t codepoint, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);
    float Ascender(int pixelSize);
    float Descender(int pixelSize);  // negative: below the baseline
    float LineHeight(int pixelSize);
    bool Render(char32_t codepoint, int pixelSize, GlyphBitmap& out);

private:
    Font() = default;
    bool SetSize(int pixelSize);
    std::string path_;
    void* face_ = nullptr;  // FT_Face
    int currentSize_ = 0;
    std::map<std::pair<char32_t, int>, GlyphMetrics> metrics_;
    std::map<std::tuple<char32_t, char32_t, int>, float> kerning_;
    struct SizeMetrics {
        float ascender, descender, lineHeight;
    };
    std::map<int, SizeMetrics> sizes_;
    const SizeMetrics& Sizes(int pixelSize);
};

}  // namespace engine
