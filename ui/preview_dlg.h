#pragma once
// Dialog 170 "Details": one online record before it is taken over.
#include "framework/new_dialog.h"
#include "online/online_film.h"

class CVorschauDlg : public CNewDialog {
    Q_OBJECT
public:
    CVorschauDlg(const COnlineFilm& record, QWidget* parent = nullptr);

    // The rows of the data list, first and second column.
    static std::vector<std::pair<QString, QString>> DataRows(const COnlineFilm& record);
    static QString DescriptionMarkup(const COnlineFilm& record);
    // The downloaded cover, or bitmap 146 when the record has no cover link.
    static QPixmap CoverPicture(const COnlineFilm& record);

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;

private:
    const COnlineFilm& record_;
};
