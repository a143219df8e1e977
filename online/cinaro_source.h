#pragma once
// The original line protocol ("OnlineDB") as one of the film sources; the
// client itself stays as it is.
#include <string>

#include "online/film_source.h"
#include "online/online_client.h"

class CCinaroSource : public CFilmSource {
public:
    explicit CCinaroSource(std::string endpoint);
    int Quelle() const override { return kQuelleCinaro; }
    SourceAnswer Search(const std::string& text, COnlineSuche& hits) override;
    SourceAnswer Get(int id, COnlineFilm& record) override;

private:
    COnlineClient client_;
};
