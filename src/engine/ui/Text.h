#pragma once
// A label. The text may hold "<size=N>...</size>" tags (N in canvas units); each stretch at one size is
// a TextRun. An unclosed tag runs to the end of the text.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }  // canvas units
    void SetFontSize(float size) { _fontSize = size; }
    TextAlign Alignment() const { return _alignment; }
    void SetAlignment(TextAlign alignment) { _alignment = alignment; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

    // The runs of the current text, sizes in canvas units.
    std::vector<TextRun> Runs() const { return ParseRuns(_text, _fontSize); }
    static std::vector<TextRun> ParseRuns(const std::string& text, float baseSize);

    void Draw(std::vector<DrawCommand>& out, float alpha) const override;

private:
    std::string _text;
    float _fontSize = 40;
    TextAlign _alignment = TextAlign::MiddleCenter;
    bool _wrap = true;
};

}  // namespace engine
