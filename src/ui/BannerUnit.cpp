/*
 * Keeps the banner source in a function-local static, empty until someone assigns it.
 */
#include "ui/BannerUnit.h"

std::function<BannerUnit*()>& BannerUnit::Source() {
    static std::function<BannerUnit*()> source;
    return source;
}
