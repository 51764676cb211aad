/*
 * Splits tagged text into runs of one size and hands them on in a draw command. ParseRuns walks
 * the string once with a stack of sizes, asking readOpenTag at a '<'; whatever is not a usable tag
 * stays in the text. Draw parses afresh on each visible call and scales the sizes by canvas and
 * transform.
 */
#include "engine/ui/Text.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

constexpr std::string_view kOpen = "<size=";
constexpr std::string_view kClose = "</size>";

// Reads "<size=N>" at pos; false (leaving the text literal) when it is not a well-formed tag.
bool readOpenTag(const std::string& text, std::size_t pos, float& size, std::size_t& end) {
    if (text.compare(pos, kOpen.size(), kOpen) != 0) return false;
    const std::size_t close = text.find('>', pos + kOpen.size());
    if (close == std::string::npos) return false;
    const char* first = text.data() + pos + kOpen.size();
    const char* last = text.data() + close;
    const auto [ptr, ec] = std::from_chars(first, last, size);
    // The number must fill the whole space up to '>', so "<size=40px>" stays literal, as do zero
    // and negative sizes.
    if (ec != std::errc{} || ptr != last || size <= 0) return false;
    end = close + 1;
    return true;
}

}  // namespace

std::vector<TextRun> Text::ParseRuns(const std::string& text, float baseSize) {
    std::vector<TextRun> runs;
    // The base size is never popped, so back() is always valid. With base 40,
    // "a<size=60>b</size>c" gives a at 40, b at 60 and c at 40.
    std::vector<float> sizes{baseSize};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        if (!runs.empty() && runs.back().size == sizes.back()) {
            runs.back().text += current;
        } else {
            runs.push_back({current, sizes.back()});
        }
        current.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        float size = 0;
        std::size_t end = 0;
        if (text[i] == '<' && readOpenTag(text, i, size, end)) {
            flush();
            sizes.push_back(size);
            i = end;
        } else if (text[i] == '<' && sizes.size() > 1 && text.compare(i, kClose.size(), kClose) == 0) {
            // Flushed before the pop, so the collected text gets the size it was written under.
            flush();
            sizes.pop_back();
            i += kClose.size();
        } else {
            current += text[i++];
        }
    }
    flush();
    return runs;
}

void Text::Draw(std::vector<DrawCommand>& out, float alpha) const {
    DrawCommand command = rectCommand(alpha);
    if (command.color.a <= 0 || _text.empty()) return;
    command.kind = DrawCommand::Kind::Text;
    command.runs = Runs();
    const float scale = Canvas::ScaleFactor() * transform().LossyScale().y;
    for (auto& run : command.runs) run.size *= scale;
    command.align = _alignment;
    command.wrap = _wrap;
    out.push_back(std::move(command));
}

}  // namespace engine
