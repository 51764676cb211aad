#pragma once
// Draws text commands with SDL2_ttf and the DejaVu face: runs at their own pixel sizes, words wrapped to
// the rectangle's width, lines aligned in the rectangle, turned and mirrored with its corners.
// Rendered pieces are kept white in a bounded cache keyed by text and size and tinted when drawn, so an
// animated colour or fade costs no new renders. Without the font files it logs one error and draws no text.
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextPainter {
public:
    static constexpr std::size_t kCacheCapacity = 256;

    // TTF_Init must have succeeded before and TTF_Quit must wait until this is gone.
    explicit TextPainter(SDL_Renderer* renderer);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool HasFont() const { return !_fontPath.empty(); }
    void Draw(const DrawCommand& command);
    std::size_t CachedTextures() const { return _cache.size(); }

private:
    struct Piece {
        SDL_Texture* texture;
        int width, height;
    };
    using Key = std::pair<std::string, int>;

    TTF_Font* font(int size);
    bool readFontFile();  // false when it cannot be read
    // Null for an empty text or a failed render.
    const Piece* piece(const std::string& text, int size);

    SDL_Renderer* _renderer;
    std::string _fontPath;
    std::string _fontFile;  // the face's bytes, read at the first text; the open sizes read from it
    std::map<int, TTF_Font*> _fonts;
    std::list<std::pair<Key, Piece>> _cache;  // most recently used first
    std::map<Key, std::list<std::pair<Key, Piece>>::iterator> _index;
};

}  // namespace engine
