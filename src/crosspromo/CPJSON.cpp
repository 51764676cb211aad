/*
 * Turns the server choice into the text kept with a saved campaign and back, so that a later start
 * can tell which server the copy came from.
 */
#include "crosspromo/CPJSON.h"

const char* RequestServerName(REQUEST_SERVER server) {
    switch (server) {
        case REQUEST_SERVER::PROD: return "PROD";
        case REQUEST_SERVER::PREPROD: return "PREPROD";
        case REQUEST_SERVER::UNDEFINED: return "UNDEFINED";
    }
    return "UNDEFINED";
}

REQUEST_SERVER RequestServerFromName(const std::string& name) {
    if (name == "PROD") return REQUEST_SERVER::PROD;
    if (name == "PREPROD") return REQUEST_SERVER::PREPROD;
    return REQUEST_SERVER::UNDEFINED;
}
