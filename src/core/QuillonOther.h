#pragma once
// The short money format every price and balance on screen uses. Callers put "$" or "+$" in front.
#include <string>

namespace QuillonUtils {

class Other {
public:
    // n is rounded half to even and shown by magnitude (no sign). Large mode (small false) keeps four to six
    // digits grouped with ","; small mode keeps up to three significant digits and one decimal, two with
    // doublePrecision. Digits are cut, never rounded: 1,999 in small mode is "1.9K". Non-finite n shows "0".
    static std::string SetStringNumberInFormatK(double n, bool small, bool doublePrecision);

    // 0 "", 1 "K", 2 "M", 3 "B", 4 "T", then "aa", "ab", ... "zz"; "" beyond that and below 0.
    static std::string getSuffixForK(int nThousends);
};

}  // namespace QuillonUtils
