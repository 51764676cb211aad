#pragma once
// The campaign document as the kit uses it, translated from the server's JSON (CPJSONManager).
#include <map>
#include <string>
#include <vector>

// The cross-promotion server to ask. The names "PROD" and "PREPROD" are stored as the saved campaign's
// environment.
enum class REQUEST_SERVER { PROD = 0, PREPROD = 1, UNDEFINED = 2 };

const char* RequestServerName(REQUEST_SERVER server);
// PROD or PREPROD for their names; UNDEFINED for any other text.
REQUEST_SERVER RequestServerFromName(const std::string& name);

struct CPJSONAdPlacement {
    std::string Impression_Link;
    std::string Click_Link;
};

struct CPJSONAd {
    int Id = 0;
    std::string StoreId;
    std::map<std::string, CPJSONAdPlacement> Placements;
    int Min_Version = 0;
    std::string Format;  // as in the document; any text but "square", "interstitial" and "native" is unknown
    int Capping_Limit = 0;
    int Priority = 0;
    std::map<std::string, std::string> Media;
};

struct CPJSON {
    int Capping_Duration = 0;  // hours
    int Cache_Duration = 0;    // hours
    int Min_Version = 0;
    std::vector<CPJSONAd> Ads;  // in the document's order
};
