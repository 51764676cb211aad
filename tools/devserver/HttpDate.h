#pragma once
// HTTP dates (IMF-fixdate, "Sun, 06 Nov 1994 08:49:37 GMT") for Last-Modified and If-Modified-Since.
#include <chrono>
#include <optional>
#include <string>

namespace devserver::HttpDate {

using Date = std::chrono::sys_seconds;

std::string Format(Date date);
// nullopt for anything but an IMF-fixdate.
std::optional<Date> Parse(const std::string& text);

}  // namespace devserver::HttpDate
