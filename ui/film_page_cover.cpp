// The "Cover" and "Beschreibung" pages of the film editor.
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "controls/image_control.h"
#include "controls/palette.h"
#include "controls/text_1252.h"
#include "controls/text_wnd.h"
#include "resources/dialogs/film_editor.h"
#include "ui/cover_store.h"
#include "ui/film_pages.h"

// cover_ holds the pending cover name; the film gets it only when the page saves.
CFilmCoverPage::CFilmCoverPage(CFilm& film)
    : CBgPropertyPage(FilmCoverPage::kTemplate, QStringLiteral("Cover")), film_(film), cover_(film.GetCover()) {}

void CFilmCoverPage::OnInitDialog() {
    CBgPropertyPage::OnInitDialog();
    auto* picture = new CImageControl(this);
    picture->SetBkColor(Colours().panel);
    ReplaceDlgItem(FilmCoverPage::Picture, picture);
    ShowCover();
}

void CFilmCoverPage::SetCoverName(const std::string& name) {
    // Names are cut to one less than kCoverSize, so a size of N keeps at most N-1 bytes.
    cover_ = name.substr(0, CFilm::kCoverSize - 1);
    ShowCover();
}

void CFilmCoverPage::ShowCover() {
    // Before OnInitDialog the controls do not exist; the name set in the constructor is shown once
    // the page initializes.
    if (!IsInitialized()) return;
    auto* picture = Item<CImageControl>(FilmCoverPage::Picture);
    // An unreadable file leaves the picture empty.
    const QString path = CoverFilePath(cover_);
    if (path.isEmpty() || !picture->LoadFile(path)) picture->Clear();
    // The file name control may be a CTextWnd or a plain template control, and both get the same
    // text.
    if (auto* name = Item<CTextWnd>(FilmCoverPage::FileName))
        name->SetText(FromCp1252(cover_));
    else
        SetDlgItemText(FilmCoverPage::FileName, FromCp1252(cover_));
}

bool CFilmCoverPage::DoDataExchange(CDataExchange& dx) {
    if (dx.Saving()) film_.SetCover(cover_);
    return dx.Ok();
}

void CFilmCoverPage::OnCommand(int id, int notification) {
    if (id == FilmCoverPage::Choose && notification == BN_CLICKED) {
        std::string name = cover_;
        if (ChooseCover(name, this)) SetCoverName(name);
    } else if (id == FilmCoverPage::Remove && notification == BN_CLICKED) {
        SetCoverName({});  // the file itself stays
    } else {
        CBgPropertyPage::OnCommand(id, notification);
    }
}

CFilmTextPage::CFilmTextPage(CFilm& film)
    : CBgPropertyPage(FilmDescriptionPage::kTemplate, QStringLiteral("Beschreibung")), film_(film) {}

namespace {
// What a text costs in the record, where every line break is CR LF.
int StoredLength(const QString& text) { return int(ToCp1252(text).size()) + int(text.count(QLatin1Char('\n'))); }
}  // namespace

void CFilmTextPage::OnInitDialog() {
    CBgPropertyPage::OnInitDialog();
    auto* edit = Item<QPlainTextEdit>(FilmDescriptionPage::Description);
    edit->setTabChangesFocus(true);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every change goes through Cap at once, so the text never stays above the limit.
    connect(edit, &QPlainTextEdit::textChanged, this, &CFilmTextPage::Cap);
    UpdateData(false);
}

void CFilmTextPage::Cap() {
    auto* edit = Item<QPlainTextEdit>(FilmDescriptionPage::Description);
    QString text = edit->toPlainText();
    // A line break counts twice; with a limit of 10, "abcd" + line break + "efgh" stores 10 and
    // stays, and one more character is taken back.
    if (StoredLength(text) <= kMaxLength) return;
    // Takes back what went beyond the limit at the cursor, as a limited edit refuses it.
    QTextCursor cursor = edit->textCursor();
    int at = cursor.position();
    while (StoredLength(text) > kMaxLength && at > 0) text.remove(--at, 1);
    while (StoredLength(text) > kMaxLength) text.chop(1);
    // Blocking the signals keeps setPlainText from calling Cap again.
    const QSignalBlocker block(edit);
    edit->setPlainText(text);
    cursor = edit->textCursor();
    // The cursor comes back at the point where the removal stopped.
    cursor.setPosition(std::min(at, int(text.size())));
    edit->setTextCursor(cursor);
}

bool CFilmTextPage::DoDataExchange(CDataExchange& dx) {
    auto* edit = Item<QPlainTextEdit>(FilmDescriptionPage::Description);
    // Before the page has its controls, the exchange leaves the film's text as it is.
    if (!edit) return dx.Ok();
    if (dx.Saving()) {
        std::string text = ToCp1252(edit->toPlainText());
        std::string stored;
        for (char c : text) {
            // Each LF gets a CR before it, matching what StoredLength counts; loading drops every
            // CR, so the edit only ever holds LF.
            if (c == '\n') stored += '\r';
            stored += c;
        }
        film_.SetBeschreibung(stored);
    } else {
        QString text = FromCp1252(film_.GetBeschreibung());
        text.remove(QLatin1Char('\r'));
        edit->setPlainText(text);
    }
    return dx.Ok();
}
