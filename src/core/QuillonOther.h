#pragma once
// The short money format every price and balance on screen uses. Callers put "$" or "+$" in front.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace QuillonUtils {

class Other {
public:
    // n is rounded half to even and shown by magnitude (no sign). Large mode (small false) keeps four to six
    // digits grouped with ","; small mode keeps up to three significant digits and one decimal, two with
    // doublePrecision. Digits are cut, never rounded: 1,999 in small mode is "1.9K". Non-finite n shows "0".
    static std::string SetStringNumberInFormatK(double n, bool small, bool doublePrecision);

    // 0 "", 1 "K", 2 "M", 3 "B", 4 "T", then "aa", "ab", ... "zz"; "" beyond that and below 0.
    static std::string getSuffixForK(int nThousends);

    // A fresh copy of a template object under the template's parent, at the template's local position,
    // rotation and scale. Null for an object that is not a template.
    static engine::GameObject* InstatiateWithSafeTransformInfo(const engine::GameObject& original);
    // Gives `to` the parent, local position, rotation and scale of `from`.
    static void CopyTransformInfo(const engine::GameObject& from, engine::GameObject& to);
    // Depth-first below node, parent before children, in sibling order. A null node or one the
    // condition rejects is skipped with its whole subtree.
    static void DoForAll(engine::GameObject* node, const std::function<void(engine::GameObject&)>& action,
                         const std::function<bool(engine::GameObject&)>& condition = {});
};

}  // namespace QuillonUtils
