/*
 * Adapts COnlineClient to the CFilmSource interface. Each call first copies this source's Options
 * into the client, then stamps the results with kQuelleCinaro.
 */
#include "online/cinaro_source.h"

CCinaroSource::CCinaroSource(std::string endpoint) : client_(std::move(endpoint)) {}

SourceAnswer CCinaroSource::Search(const std::string& text, COnlineSuche& hits) {
    client_.Options = Options;
    bool ok = client_.Search(text);
    // The hits are moved out and the client's list cleared, so the next search starts empty.
    hits = std::move(client_.Suche);
    client_.Suche.Clear();
    for (COnlineFilm& f : hits.Filme) f.Quelle = kQuelleCinaro;
    return ok ? SourceAnswer::kOk : SourceAnswer::kUnreachable;
}

SourceAnswer CCinaroSource::Get(int id, COnlineFilm& record) {
    client_.Options = Options;
    // The protocol does not tell a failed request from an unknown id.
    bool ok = client_.Get(id, record, false);
    record.Quelle = kQuelleCinaro;
    return ok ? SourceAnswer::kOk : SourceAnswer::kUnreachable;
}
