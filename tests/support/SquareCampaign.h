#pragma once
// The campaign document of one square ad ("Seven", id 7) whose video, impression and click links are on
// the server at base: "/square-7.mp4", "/impression", "/click".
#include <string>

namespace tw::test {

inline std::string SquareCampaign(const std::string& base, bool urgentStamp) {
    return R"({"results":{"version_min":1,"capping_duration":24,"cache_duration":24,"ads":[{"id":7,)"
           R"("app_id":"com.example.seven","version_min":1,"format":"square","capping":50,"priority":1,)"
           R"("media":{"asset_url":")" +
           base + R"(/square-7.mp4","asset_type":"video","app_name":"Seven","title":"T","urgent_stamp":")" +
           (urgentStamp ? "true" : "false") +
           R"(","call_to_action":"Play"},"placement":{"square_rewarded":{"impression_link":")" + base +
           R"(/impression","click_link":")" + base + R"(/click"}}}]}})";
}

}  // namespace tw::test
