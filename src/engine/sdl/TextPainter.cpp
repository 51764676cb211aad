/*
 * Lays out and draws a text command. Draw cuts the runs into tokens, gathers them into lines,
 * measures the joined segments again, then places each one through the rectangle's own axes. Fonts
 * open on demand, one per size, all reading the same bytes in memory. Rendered pieces sit in a
 * list ordered by last use, with a map pointing into it. An empty font path is the shared sign
 * that no text can be drawn.
 */
#include "engine/sdl/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// The game's face is the bold cut; the regular one stands in where only it is installed.
std::string findFont() {
    const char* folders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                             "/usr/share/fonts/truetype", "/usr/local/share/fonts"};
    // The file name is the outer loop, so a bold face in the last folder still wins over a regular
    // one in the first.
    for (const char* file : {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"}) {
        for (const char* folder : folders) {
            const std::filesystem::path path = std::filesystem::path(folder) / file;
            // With an error code, a folder that is missing or unreadable counts as no match
            // instead of throwing.
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error)) return path.string();
        }
    }
    return {};
}

// Sizes come from animated widgets too; past this many open sizes the oldest are dropped.
constexpr std::size_t kMaxFonts = 32;

struct Segment {
    std::string text;
    int size;
    int width = 0;
};

struct Line {
    std::vector<Segment> segments;
    int width = 0, height = 0, ascent = 0;
    int breakSize = 0;  // an empty line is as tall as the text size where it was broken
};

enum class TokenKind { Word, Space, Break };
struct Token {
    TokenKind kind;
    std::string text;
    int size;
};

// Neighbouring characters of one kind and size join, even across runs, while each newline is a
// token of its own: "a  b" and a newline give word, space, word, break. Going byte by byte is fine
// for UTF-8, where the bytes of a longer character never equal a space or newline.
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        const int size = std::max(1, static_cast<int>(std::lround(run.size)));
        for (char ch : run.text) {
            const TokenKind kind = ch == '\n' ? TokenKind::Break : (ch == ' ' ? TokenKind::Space : TokenKind::Word);
            if (kind == TokenKind::Break || tokens.empty() || tokens.back().kind != kind ||
                tokens.back().size != size) {
                tokens.push_back({kind, {}, size});
            }
            if (kind != TokenKind::Break) tokens.back().text += ch;
        }
    }
    return tokens;
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer) : _renderer(renderer), _fontPath(findFont()) {
    if (_fontPath.empty())
        Log::Error("SdlBackend>> no DejaVu font found (package fonts-dejavu-core); texts are not drawn");
}

// An empty _fontFile means not read yet, so a failed read clears the buffer it had already sized.
bool TextPainter::readFontFile() {
    if (!_fontFile.empty()) return true;
    std::error_code error;
    const auto size = std::filesystem::file_size(_fontPath, error);
    if (error) return false;
    // In one read: taken a character at a time, the face's 700 kB cost the window's first frame milliseconds.
    std::ifstream in(_fontPath, std::ios::binary);
    _fontFile.resize(size);
    if (!in.read(_fontFile.data(), static_cast<std::streamsize>(size))) _fontFile.clear();
    return !_fontFile.empty();
}

TextPainter::~TextPainter() {
    for (auto& [key, piece] : _cache) SDL_DestroyTexture(piece.texture);
    // The fonts read from _fontFile, so they must close here, before that member is destroyed.
    for (auto& [size, f] : _fonts) TTF_CloseFont(f);
}

TTF_Font* TextPainter::font(int size) {
    if (auto it = _fonts.find(size); it != _fonts.end()) return it->second;
    if (_fontPath.empty()) return nullptr;
    // All open sizes close together, so a font pointer holds only until a call that opens another
    // size. Textures already rendered do not depend on the fonts and stay in the cache.
    if (_fonts.size() >= kMaxFonts) {
        for (auto& [s, f] : _fonts) TTF_CloseFont(f);
        _fonts.clear();
    }
    // Every size reads the face from one copy of the file in memory: opened from the file, each size
    // read it again in small pieces, and the game's first frame has texts in ten sizes.
    TTF_Font* f =
        readFontFile()
            ? TTF_OpenFontRW(SDL_RWFromConstMem(_fontFile.data(), static_cast<int>(_fontFile.size())), 1, size)
            : nullptr;
    if (!f) {
        Log::Error("SdlBackend>> cannot open " + _fontPath + ": " +
                   (_fontFile.empty() ? "it cannot be read" : TTF_GetError()));
        // Clearing the path makes HasFont false, so later draws return at once and the error is
        // not logged again.
        _fontPath.clear();
        return nullptr;
    }
    _fonts[size] = f;
    return f;
}

// The pointer returned leads into a list node and holds until that piece is evicted, so use it
// before asking for further pieces.
const TextPainter::Piece* TextPainter::piece(const std::string& text, int size) {
    const Key key{text, size};
    if (auto it = _index.find(key); it != _index.end()) {
        // Splicing moves the node to the front without invalidating iterators, so the one stored
        // in _index stays right.
        _cache.splice(_cache.begin(), _cache, it->second);
        return &it->second->second;
    }
    TTF_Font* f = font(size);
    if (!f || text.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    const Piece made{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _cache.emplace_front(key, made);
    _index[key] = _cache.begin();
    // The new piece is at the front, so the one evicted is the piece unused for longest. Its key
    // is read from the node, hence the index entry goes before the node does.
    if (_cache.size() > kCacheCapacity) {
        SDL_DestroyTexture(_cache.back().second.texture);
        _index.erase(_cache.back().first);
        _cache.pop_back();
    }
    return &_cache.front().second;
}

void TextPainter::Draw(const DrawCommand& c) {
    if (!HasFont()) return;
    const Vec2 topLeft = c.corners[1];
    const Vec2 across = c.corners[2] - topLeft, down = c.corners[0] - topLeft;
    const float boxWidth = across.Length(), boxHeight = down.Length();
    // Besides skipping boxes too small to show text, this keeps the divisions by width and height
    // below away from zero.
    if (boxWidth < 1 || boxHeight < 1) return;

    auto measure = [&](const std::string& text, int size) {
        int w = 0, h = 0;
        TTF_Font* f = font(size);
        if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
        return w;
    };

    // Words go onto lines; spaces between words stay, spaces where a line breaks go.
    std::vector<Line> lines(1);
    // Spaces wait here until the next word shows whether the line goes on. A wrap, a newline or
    // the end of the text drops them; those at the start of a line are kept once a word follows.
    std::vector<Segment> pendingSpaces;
    int pendingWidth = 0, lastSize = 0;
    // Joining neighbours of equal size lets a whole stretch of a line be rendered and cached as
    // one piece.
    auto append = [](Line& line, const Segment& s) {
        if (!line.segments.empty() && line.segments.back().size == s.size) {
            line.segments.back().text += s.text;
        } else {
            line.segments.push_back(s);
        }
        line.width += s.width;
    };
    for (const Token& token : tokenize(c.runs)) {
        lastSize = token.size;
        if (token.kind == TokenKind::Break) {
            if (lines.back().segments.empty()) lines.back().breakSize = token.size;
            lines.emplace_back();
            pendingSpaces.clear();
            pendingWidth = 0;
            continue;
        }
        const Segment segment{token.text, token.size, measure(token.text, token.size)};
        if (token.kind == TokenKind::Space) {
            pendingSpaces.push_back(segment);
            pendingWidth += segment.width;
            continue;
        }
        Line& line = lines.back();
        // In a box 100 wide, a line of 60 with a space of 5 takes a word of 35, but a word of 40
        // makes 105 and wraps. An empty line accepts its first word however wide, so an overlong
        // word sticks out instead of leaving a blank line above it.
        if (c.wrap && !line.segments.empty() && line.width + pendingWidth + segment.width > boxWidth) {
            lines.emplace_back();
        } else {
            for (const Segment& space : pendingSpaces) append(line, space);
        }
        pendingSpaces.clear();
        pendingWidth = 0;
        append(lines.back(), segment);
    }
    // Token sizes are at least 1, so zero means there were no tokens at all.
    if (lastSize == 0) return;

    int total = 0;
    for (Line& line : lines) {
        // The widths summed while wrapping came from separate words, so they are replaced here;
        // alignment needs the width that is really drawn.
        line.width = 0;
        for (Segment& s : line.segments) {
            // Measured whole, so kerning across the joined words is counted.
            s.width = measure(s.text, s.size);
            line.width += s.width;
            if (TTF_Font* f = font(s.size)) {
                line.height = std::max(line.height, TTF_FontLineSkip(f));
                line.ascent = std::max(line.ascent, TTF_FontAscent(f));
            }
        }
        if (line.segments.empty()) {
            // A last line left empty has no break of its own and takes the size of the last token.
            if (TTF_Font* f = font(line.breakSize ? line.breakSize : lastSize)) line.height = TTF_FontLineSkip(f);
        }
        total += line.height;
    }

    // The alignment counts along rows of three: 5 gives column 2 and row 1, which is right-aligned
    // and vertically centred.
    const int column = static_cast<int>(c.align) % 3, row = static_cast<int>(c.align) / 3;
    float y = row == 0 ? 0 : (row == 1 ? (boxHeight - total) / 2 : boxHeight - total);
    // Unit vectors along the box's edges turn layout offsets in pixels into window positions,
    // whatever the rotation.
    const Vec2 right = across * (1 / boxWidth), below = down * (1 / boxHeight);
    // Turned with the rectangle's downward edge, so a mirrored rectangle mirrors its text and no more.
    const double angle = std::atan2(below.y, below.x) * 180 / std::numbers::pi - 90;
    // Upright, right (1, 0) and below (0, 1) give 1 and no flip. With below at (0, -1) the product
    // is -1: a horizontal flip plus the half turn in angle makes a vertical mirror.
    const SDL_RendererFlip flip = right.x * below.y - right.y * below.x < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };

    for (const Line& line : lines) {
        float x = column == 0 ? 0 : (column == 1 ? (boxWidth - line.width) / 2 : boxWidth - line.width);
        for (const Segment& s : line.segments) {
            const Piece* p = piece(s.text, s.size);
            TTF_Font* f = font(s.size);
            if (!p || !f) continue;
            // Segments share a baseline: in a line of ascent 30, one with ascent 20 starts 10
            // pixels lower.
            const float top = y + line.ascent - TTF_FontAscent(f);
            const Vec2 centre = topLeft + right * (x + p->width / 2.0f) + below * (top + p->height / 2.0f);
            // The target is the unrotated rectangle around the centre, because SDL turns it about
            // its middle when given no pivot.
            const SDL_FRect target{centre.x - p->width / 2.0f, centre.y - p->height / 2.0f,
                                   static_cast<float>(p->width), static_cast<float>(p->height)};
            // Tint and alpha stay on the cached texture, which other commands may share, so both
            // are set before every copy.
            SDL_SetTextureColorMod(p->texture, channel(c.color.r), channel(c.color.g), channel(c.color.b));
            SDL_SetTextureAlphaMod(p->texture, channel(c.color.a));
            SDL_RenderCopyExF(_renderer, p->texture, nullptr, &target, angle, nullptr, flip);
            x += s.width;
        }
        y += line.height;
    }
}

}  // namespace engine
