#include "engine/JsonInput.h"

namespace engine {

bool JsonNestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > limit) return false;
                break;
            case ']':
            case '}':
                // A stray closer is a parse error; the parser stops there, so counting on is harmless.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

}  // namespace engine
