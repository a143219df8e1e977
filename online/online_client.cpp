#include "online/online_client.h"

#include "app/folders.h"
#include "catalogue/jpeg_check.h"
#include "online/response_parser.h"

namespace {
constexpr const char* kPath = "/partner/kranholt/xml.php";

std::string WithoutTrailingSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

// Only a whole JPEG picture becomes a cover file.
bool DownloadPicture(const std::string& url, const std::string& target, const HttpOptions& options) {
    JpegStructureCheck jpeg;
    const BodyCheck check{[&jpeg](const unsigned char* data, std::size_t n) { jpeg.Feed(data, n); },
                          [&jpeg] { return jpeg.Complete(); }};
    return HttpDownloadFile(url, target, options, &check);
}
}  // namespace

COnlineClient::COnlineClient() : endpoint_(OnlineDbEndpoint()) {}
COnlineClient::COnlineClient(std::string endpoint) : endpoint_(WithoutTrailingSlash(std::move(endpoint))) {}

HttpOptions COnlineClient::Limited(std::size_t cap) const {
    HttpOptions o = Options;
    o.maxBytes = cap;
    return o;
}

std::string COnlineClient::SearchUrl(const std::string& text) const {
    return endpoint_ + kPath + "?a=src&q=" + EncodeQueryValue(text);
}

std::string COnlineClient::GetUrl(int uid) const {
    return endpoint_ + kPath + "?a=get&uid=" + std::to_string(uid);
}

bool COnlineClient::Search(const std::string& text) {
    Suche.Clear();
    std::string body;
    if (!HttpGetText(SearchUrl(text), body, Limited(Caps.search))) return false;
    // A reply that is not the database's answer at all (a proxy's or portal's
    // page) is a failed search, not a search without hits.
    return ParseSearchResponse(body, Suche);
}

bool COnlineClient::Get(int uid, COnlineFilm& record, bool withCover) {
    record.Clear();
    record.Uid = uid;
    std::string body;
    if (!HttpGetText(GetUrl(uid), body, Limited(Caps.get))) return false;
    ParseGetResponse(body, record);
    // The film asked for is the one fetched: a UID tag in the reply must not
    // name the cover file (it could be another film's) or the record.
    record.Uid = uid;
    if (record.Titel.empty()) return false;
    if (withCover && !record.Coverlink.empty()) {
        std::string target = PicturePath("dvd" + std::to_string(record.Uid) + ".jpg");
        if (!DownloadPicture(record.Coverlink, target, Limited(Caps.cover))) record.Coverlink.clear();
    }
    return true;
}

bool COnlineClient::DownloadLargeCover(COnlineFilm& record) {
    if (record.CoverlinkBig.empty()) return true;
    std::string target = LargeCoverPath("xxl" + std::to_string(record.Uid) + ".jpg");
    if (!DownloadPicture(record.CoverlinkBig, target, Limited(Caps.largeCover)))
        record.CoverlinkBig.clear();
    return true;
}
