/*
 * Reads the configured service addresses and strips trailing slashes, so "base//" becomes "base"
 * and callers can append paths.
 */
#include "app/global_daten.h"
#include "online/online_client.h"

namespace {
std::string WithoutTrailingSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

std::string OnlineDbEndpoint() { return WithoutTrailingSlash(CGlobalDaten().GetOnlineDbUrl()); }
std::string ShopLinkEndpoint() { return WithoutTrailingSlash(CGlobalDaten().GetShopLinkUrl()); }
