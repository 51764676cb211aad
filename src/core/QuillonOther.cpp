/*
 * Builds the short money text in three steps: the number's exact integer digits, the leading
 * groups of them with a separator, and a suffix that stands for the groups left off. The cutting
 * is done on text, so nothing is rounded again after the first step.
 */
#include "core/QuillonOther.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace QuillonUtils {
namespace {

// Exact decimal digits of an integral double, without sign; "0" when there are none.
std::string integerDigits(double rounded) {
    if (!std::isfinite(rounded)) return "0";
    char buffer[400];  // a double's integer part has at most 309 digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(rounded), std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

std::string grouped(const std::string& digits, char separator) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text;
}

}  // namespace

std::string Other::SetStringNumberInFormatK(double n, bool small, bool doublePrecision) {
    const std::string digits = integerDigits(std::nearbyint(n));
    const int count = static_cast<int>(digits.size());
    // How many three-digit groups are cut from the end. For 1234567 both modes cut one: large mode
    // shows "1,234K", while small mode holds "1.234" here and becomes "1.2M" below. Short numbers
    // would give a negative count, hence the clamp.
    int groups = small ? count / 3 - 1 : (count + 2) / 3 - 2;
    groups = std::max(0, groups);

    std::string text =
        grouped(digits.substr(0, digits.size() - 3 * static_cast<std::size_t>(groups)), small ? '.' : ',');
    // "1.034" becomes "1.03" with doublePrecision and "1" without; "1.204" becomes "1.2" either
    // way.
    if (const auto c = text.find('.'); small && c != std::string::npos && c > 0) {
        // Small mode always leaves exactly three digits after the separator.
        if (doublePrecision && text[c + 2] != '0') {
            text.erase(c + 3, 1);
        } else if (text[c + 1] == '0') {
            text.erase(c, 4);
        } else {
            text.erase(c + 2, 2);
        }
        ++groups;
    }
    return text + getSuffixForK(groups);
}

std::string Other::getSuffixForK(int nThousends) {
    static constexpr const char* kNamed[] = {"", "K", "M", "B", "T"};
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
    if (nThousends < 0) return "";
    if (nThousends < 5) return kNamed[nThousends];
    // The two letters count in base 26: 5 gives "aa" and 31 gives "ba".
    const auto index = static_cast<std::size_t>(nThousends - 5);
    if (index >= kLetters.size() * kLetters.size()) return "";
    return {kLetters[index / kLetters.size()], kLetters[index % kLetters.size()]};
}

}  // namespace QuillonUtils
