// The "Darsteller" page of the film editor.
#include <QLineEdit>

#include "catalogue/cast.h"
#include "controls/bitmap_combo.h"
#include "controls/bitmaps.h"
#include "controls/text_1252.h"
#include "resources/dialogs/film_editor.h"
#include "ui/film_page_completion.h"
#include "ui/film_pages.h"

namespace {
constexpr int kDirectorIcon = 6, kActorIcon = 8;  // command icon strip

// Every type other than kRegisseur maps to the actor list and field, so these helpers only ever
// yield one of two control ids.
int ListId(int typ) { return typ == CDarsteller::kRegisseur ? FilmCastPage::Directors : FilmCastPage::Actors; }
int FieldId(int typ) { return typ == CDarsteller::kRegisseur ? FilmCastPage::DirectorName : FilmCastPage::ActorName; }
}  // namespace

CFilmDarstellerPage::CFilmDarstellerPage(CFilm& film)
    : CBgPropertyPage(FilmCastPage::kTemplate, QStringLiteral("Darsteller")), film_(film) {
    // The page edits its own copy of the cast references and hands it to the film only when
    // saving.
    std::copy(film.Darsteller, film.Darsteller + CFilm::kCastPlaces, refs_);
}

CBitmapList* CFilmDarstellerPage::List(int typ) const { return Item<CBitmapList>(ListId(typ)); }
CNewEdit* CFilmDarstellerPage::NameField(int typ) const { return Item<CNewEdit>(FieldId(typ)); }

void CFilmDarstellerPage::OnInitDialog() {
    CBgPropertyPage::OnInitDialog();
    for (int typ : {int(CDarsteller::kRegisseur), int(CDarsteller::kDarsteller)}) {
        auto* list = List(typ);
        list->LoadSymbols(IDB_COMMAND_ICONS);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Several columns, filled from top to bottom.
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        // Each cell is half the list width less 4 pixels, so two columns fit side by side; a list
        // 200 pixels wide gets cells of 96 by 18.
        list->setGridSize(QSize(list->width() / 2 - 4, 18));
        auto* field = new CNewEdit(this);
        field->setMaxLength(FilmCastPage::kNameLength);
        // The template edit is swapped for a completing CNewEdit, and Enter with its drop-down
        // closed adds the name just as the Add button does.
        ReplaceDlgItem(FieldId(typ), field);
        connect(field, &CNewEdit::enterPressed, this, [this, typ] { Add(typ); });
    }
    for (int place = 0; place < CFilm::kCastPlaces; ++place) {
        // Empty places (references below 1) and references with no name are skipped. CastName
        // reports through typ which list the person goes in, and the row keeps the reference as
        // its value.
        if (refs_[place] < 1) continue;
        int typ = 0;
        const std::string name = CastName(refs_[place], typ);
        if (name.empty()) continue;
        List(typ)->AddItem(FromCp1252(name), typ == 0 ? kDirectorIcon : kActorIcon, refs_[place]);
    }
    // Every name of the register completes, also of people no film uses any more.
    QStringList names[2];
    const CastRegisterCache& cache = CastCache();
    for (int i = 0; i < cache.Count(); ++i) {
        const int typ = cache.TypeAt(i);
        // names[typ] feeds NameField(typ), so the index is the same type value that the fields
        // use; other types are ignored.
        if (typ == 0 || typ == 1) names[typ] << FromCp1252(std::string(cache.NameAt(i)));
    }
    NameField(0)->SetNames(names[0]);
    NameField(1)->SetNames(names[1]);
}

void CFilmDarstellerPage::Add(int typ) {
    CNewEdit* field = NameField(typ);
    const std::string name = ToCp1252(field->text().trimmed());
    // On a negative place the list and the field stay as they are, and only the focus goes back to
    // the field.
    const int place = AddCastToFilm(name, typ, refs_);
    if (place >= 0) {
        CBitmapList* list = List(typ);
        list->clearSelection();
        // The row's value is the reference now stored at that place, which Remove reads back.
        const int row = list->AddItem(FromCp1252(name), typ == 0 ? kDirectorIcon : kActorIcon, refs_[place]);
        list->setCurrentRow(row);
        field->clear();
        // A new person completes from now on.
        QStringList names = field->Names();
        // The case-insensitive check keeps the same name from being offered twice.
        if (!names.contains(FromCp1252(name), Qt::CaseInsensitive)) field->SetNames(names << FromCp1252(name));
    }
    field->setFocus();
}

void CFilmDarstellerPage::Remove(int typ) {
    CBitmapList* list = List(typ);
    std::vector<int> selected;
    QList<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected()) {
            selected.push_back(int(list->GetItemValue(row)));
            // Prepending collects the rows in descending order, so taking them out does not shift
            // rows still to come; selected rows 1 and 3 go as 3, then 1.
            rows.prepend(row);
        }
    // When RemoveCastFromFilm reports failure the list is left alone, keeping it in step with
    // refs_.
    if (!RemoveCastFromFilm(selected, refs_)) return;
    for (int row : rows) delete list->takeItem(row);
}

bool CFilmDarstellerPage::DoDataExchange(CDataExchange& dx) {
    // Loading does nothing here, because OnInitDialog already built the lists from refs_.
    if (dx.Saving()) std::copy(refs_, refs_ + CFilm::kCastPlaces, film_.Darsteller);
    return dx.Ok();
}

void CFilmDarstellerPage::OnCommand(int id, int notification) {
    // Only button clicks are handled here; every other notification goes to the base page.
    if (notification != BN_CLICKED) return CBgPropertyPage::OnCommand(id, notification);
    switch (id) {
    case FilmCastPage::AddDirector: Add(CDarsteller::kRegisseur); break;
    case FilmCastPage::AddActor: Add(CDarsteller::kDarsteller); break;
    case FilmCastPage::DeleteDirectors: Remove(CDarsteller::kRegisseur); break;
    case FilmCastPage::DeleteActors: Remove(CDarsteller::kDarsteller); break;
    default: CBgPropertyPage::OnCommand(id, notification);
    }
}
