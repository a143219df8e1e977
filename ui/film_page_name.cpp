// The "Film" page of the film editor.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "app/format_text.h"
#include "app/text_ids.h"
#include "controls/bitmap_combo.h"
#include "controls/bitmaps.h"
#include "framework/data_exchange.h"
#include "controls/text_1252.h"
#include "resources/dialogs/film_editor.h"
#include "resources/string_table.h"
#include "ui/film_pages.h"

namespace {

constexpr int kAgeClassText = 2080;  // 2080-2085, the last one "Keine Angabe"
constexpr int kAgeClasses = 6;
constexpr int kStarsNone = 35, kStarsSome = 34;  // grey and green star of the category symbols

// The item value is the category slot, which ExchangeSlot matches against the film's field.
void FillCategory(CBitmapCombo* combo, const CGruppen& list) {
    for (const CategoryItem& item : CategoryItems(list)) combo->AddItem(FromCp1252(item.name), item.symbol, item.slot);
}

// A category drop-down: the selected entry's slot, 0 when nothing is selected.
void ExchangeSlot(CDataExchange& dx, int id, int& slot) {
    auto* combo = dx.Dialog().Item<CBitmapCombo>(id);
    if (!combo || !dx.Ok()) return;
    if (dx.Saving()) {
        slot = combo->currentIndex() >= 0 ? int(combo->GetItemValue(combo->currentIndex())) : 0;
        return;
    }
    // Clearing first means a slot that no entry carries leaves the drop-down empty; if two entries
    // share a value, the last one wins.
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->GetItemValue(i) == slot) combo->setCurrentIndex(i);
}

// A list whose item index is the value.
void ExchangeIndex(CDataExchange& dx, int id, int& value, int count) {
    auto* combo = qobject_cast<QComboBox*>(dx.Dialog().GetDlgItem(id));
    if (!combo || !dx.Ok()) return;
    // Saving with nothing selected stores 0; loading a value outside 0..count-1 shows no
    // selection, for example FSK 7 with six classes.
    if (dx.Saving())
        value = std::max(0, combo->currentIndex());
    else
        combo->setCurrentIndex(value >= 0 && value < count ? value : -1);
}

}  // namespace

CFilmNamePage::CFilmNamePage(CFilm& film)
    : CBgPropertyPage(FilmNamePage::kTemplate, QStringLiteral("Film")), film_(film) {}

// Leading spaces are skipped and digits are read up to the first non-digit: "  95 Minuten" gives
// 95, and text without a leading digit gives 0. Reading stops once the value reaches a million, so
// "12345678" yields 1234567.
int CFilmNamePage::RuntimeFromText(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    long long value = 0;
    for (; i < text.size() && text[i].isDigit() && value < 1000000; ++i) value = value * 10 + text[i].digitValue();
    return int(value);
}

// 95 becomes "95 Minuten", the form RuntimeFromText reads back.
QString CFilmNamePage::RuntimeText(int minutes) { return QStringLiteral("%1 Minuten").arg(minutes); }

void CFilmNamePage::OnInitDialog() {
    CBgPropertyPage::OnInitDialog();
    auto* age = qobject_cast<QComboBox*>(GetDlgItem(FilmNamePage::AgeClass));
    for (int i = 0; i < kAgeClasses; ++i) age->addItem(TableText(kAgeClassText + i));
    FillCategory(Item<CBitmapCombo>(FilmNamePage::Location), LocationList());
    FillCategory(Item<CBitmapCombo>(FilmNamePage::Owner), OwnerList());
    FillCategory(Item<CBitmapCombo>(FilmNamePage::Medium), MediumList());
    auto* rating = Item<CBitmapCombo>(FilmNamePage::Rating);
    // Unsorted, the index of each rating item equals its star count, which ExchangeIndex relies
    // on.
    rating->SetSorted(false);
    for (int stars = 0; stars <= 5; ++stars)
        rating->AddItem(FromCp1252(FormatText(kTextStars, stars)), stars == 0 ? kStarsNone : kStarsSome, stars);
    Item<QLineEdit>(FilmNamePage::Title)->setMaxLength(99);
    UpdateData(false);
    // Read after loading; CheckNumber skips a number equal to this one and restores it when a
    // check fails.
    numberOnEntry_ = film_.Extern;
}

bool CFilmNamePage::DoDataExchange(CDataExchange& dx) {
    DDX_Number(dx, FilmNamePage::Number, film_.Extern, 0, 999999999);
    std::string title = film_.GetTitel();
    DDX_Text(dx, FilmNamePage::Title, title, 99);
    // The title goes back into the film only while the exchange is still valid.
    if (dx.Saving() && dx.Ok()) film_.SetTitel(title);
    ExchangeIndex(dx, FilmNamePage::AgeClass, film_.FSK, kAgeClasses);
    DDX_Number(dx, FilmNamePage::Year, film_.Jahrgang, 0, 999999999);
    // Once an earlier field has failed, the runtime is neither read nor written.
    if (dx.Ok()) {
        if (dx.Saving())
            film_.Laufzeit = RuntimeFromText(GetDlgItemText(FilmNamePage::Runtime));
        else
            SetDlgItemText(FilmNamePage::Runtime, RuntimeText(film_.Laufzeit));
    }
    ExchangeSlot(dx, FilmNamePage::Location, film_.Lagerort);
    ExchangeSlot(dx, FilmNamePage::Owner, film_.Besitzer);
    ExchangeSlot(dx, FilmNamePage::Medium, film_.Medium);
    ExchangeIndex(dx, FilmNamePage::Rating, film_.Bewertung, 6);
    ExchangeDateField(dx, FilmNamePage::LentOn, film_.VerliehenAm);
    DDX_Text(dx, FilmNamePage::Borrower, film_.Name);
    return dx.Ok();
}

void CFilmNamePage::CheckNumber() {
    const QString text = GetDlgItemText(FilmNamePage::Number);
    bool ok = false;
    const int number = text.toInt(&ok);
    // Text that is not a number, or the number the page opened with, is not checked.
    if (!ok || number == numberOnEntry_) return;
    // The message box takes the focus; give it back to where the user was going.
    QWidget* next = QApplication::focusWidget();
    // checking_ stops the kill-focus caused by the message box from starting a second check.
    checking_ = true;
    // A rejected number is replaced by the number the page opened with.
    if (!CheckFilmNumber(film_, number)) SetDlgItemText(FilmNamePage::Number, QString::number(numberOnEntry_));
    checking_ = false;
    if (next && next != QApplication::focusWidget()) next->setFocus();
}

void CFilmNamePage::OnCommand(int id, int notification) {
    if (id == FilmNamePage::Number && notification == EN_KILLFOCUS && !checking_) {
        CheckNumber();
    } else if (id == FilmNamePage::Runtime && notification == EN_KILLFOCUS) {
        // Leaving the field rewrites the runtime in its standard form: "95" becomes "95 Minuten"
        // and "abc" becomes "0 Minuten".
        SetDlgItemText(FilmNamePage::Runtime, RuntimeText(RuntimeFromText(GetDlgItemText(FilmNamePage::Runtime))));
    } else {
        CBgPropertyPage::OnCommand(id, notification);
    }
}
