/*
 * Edits which film databases are asked and in what order, along with the access key. The list
 * opens with the saved order checked, then the remaining known databases unchecked. Up and Down
 * move the current row, and the checked rows from top to bottom become the new order. Test probes
 * each checked database on the worker task with the key as typed, without saving. OK writes the
 * order, and writes the key only when it changed. While a test runs, OK and Cancel do nothing.
 */
#include "ui/online_sources_dlg.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <memory>

#include "app/ui_port.h"
#include "controls/check_box.h"
#include "controls/text_1252.h"
#include "online/film_source.h"
#include "online/online_sources.h"
#include "resources/dialogs/online_sources.h"

namespace {
constexpr int kTextNotSaved = 38001;
constexpr int kTextTesting = 38002;
constexpr int kTextNoneChosen = 38003;
constexpr int kTextSourceNames = 38010;
constexpr int kTextAttribution = 38020;  // + the database: what each gives

// A database's label is the string at kTextSourceNames plus its number, so each database number
// needs its own entry after that id.
QString SourceDescription(int quelle) { return TableText(kTextSourceNames + quelle); }
}  // namespace

COnlineQuellenDlg::COnlineQuellenDlg(QWidget* parent)
    : CNewDialog(OnlineSourcesDlg::kTemplate, parent), Settings(OnlineSourceSettings::Load()) {}

void COnlineQuellenDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    if (auto* list = Item<QListWidget>(OnlineSourcesDlg::Sources)) {
        // The chosen databases first, in their order; the others after them, unchecked.
        std::vector<int> shown = Settings.order;
        // Each known database missing from the saved order is appended once, so it can still be
        // checked.
        for (int q : {kQuelleTmdb, kQuelleWikidata, kQuelleCinaro})
            if (std::find(shown.begin(), shown.end(), q) == shown.end()) shown.push_back(q);
        for (int q : shown) {
            auto* item = new QListWidgetItem(SourceDescription(q), list);
            item->setData(Qt::UserRole, q);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A row is checked only when its database is in the saved order.
            bool on = std::find(Settings.order.begin(), Settings.order.end(), q) != Settings.order.end();
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
        // Row 0 is made current so Up and Down act on a row at once.
        list->setCurrentRow(0);
    }
    if (auto* key = Item<QLineEdit>(OnlineSourcesDlg::Key)) {
        key->setEchoMode(QLineEdit::Password);
        key->setText(FromCp1252(Settings.tmdbKey));
    }
    if (auto* result = Item<QLabel>(OnlineSourcesDlg::TestResult)) result->setWordWrap(true);
    if (auto* attribution = Item<QLabel>(OnlineSourcesDlg::Attribution)) {
        attribution->setWordWrap(true);
        attribution->setText(TableText(kTextAttribution));
    }
}

void COnlineQuellenDlg::OnCommand(int id, int notification) {
    if (id == OnlineSourcesDlg::Up && notification == BN_CLICKED)
        Move(-1);
    else if (id == OnlineSourcesDlg::Down && notification == BN_CLICKED)
        Move(1);
    else if (id == OnlineSourcesDlg::Test && notification == BN_CLICKED)
        StartTest();
    else if (id == OnlineSourcesDlg::ShowKey && notification == BN_CLICKED)
        ShowKey();
    else
        CNewDialog::OnCommand(id, notification);
}

void COnlineQuellenDlg::ShowKey() {
    auto* button = Item<QAbstractButton>(OnlineSourcesDlg::ShowKey);
    auto* key = Item<QLineEdit>(OnlineSourcesDlg::Key);
    if (!button || !key) return;
    auto* box = qobject_cast<CNewCheckBox*>(button);
    // The show-key control may be the framework's check box, read through GetCheck, or a plain
    // checkable button.
    const bool shown = box ? box->GetCheck() != 0 : button->isChecked();
    key->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

void COnlineQuellenDlg::Move(int step) {
    auto* list = Item<QListWidget>(OnlineSourcesDlg::Sources);
    if (!list) return;
    int row = list->currentRow();
    int to = row + step;
    // A move is refused with no current row or past either end: with three rows, Down on row 2
    // gives to 3 and does nothing.
    if (row < 0 || to < 0 || to >= list->count()) return;
    QListWidgetItem* item = list->takeItem(row);
    // takeItem detaches the item without deleting it, so reinserting it keeps its text, database
    // number and check state.
    list->insertItem(to, item);
    list->setCurrentRow(to);
}

std::vector<int> COnlineQuellenDlg::CheckedOrder() const {
    std::vector<int> order;
    if (auto* list = Item<QListWidget>(OnlineSourcesDlg::Sources))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked) order.push_back(list->item(i)->data(Qt::UserRole).toInt());
    return order;
}

std::string COnlineQuellenDlg::KeyText() const {
    auto* key = Item<QLineEdit>(OnlineSourcesDlg::Key);
    // Surrounding spaces are trimmed; a missing field gives an empty key.
    return key ? key->text().trimmed().toStdString() : std::string();
}

void COnlineQuellenDlg::StartTest() {
    if (Testing()) return;
    // The probe is a copy carrying the key as typed, so a test never changes Settings or the saved
    // key.
    OnlineSourceSettings probe = Settings;
    probe.tmdbKey = KeyText();
    const std::vector<int> order = CheckedOrder();
    // Shared by both callbacks: the worker fills it, and the user-interface thread reads it only
    // after the worker has finished.
    auto answers = std::make_shared<std::vector<SourceAnswer>>();
    if (auto* result = Item<QLabel>(OnlineSourcesDlg::TestResult)) result->setText(TableText(kTextTesting));
    if (QWidget* test = GetDlgItem(OnlineSourcesDlg::Test)) test->setEnabled(false);
    task_.Start(
        this,
        [probe, order, answers] {
            // One answer per checked database, in the order shown; the worker uses only the copies
            // it captured.
            for (int q : order) answers->push_back(ProbeSource(probe, q));
        },
        [this, order, answers] {
            QString text;
            // Pairs each database with its answer by index; the bound on answers keeps a shorter
            // answer list from being read past its end.
            for (size_t i = 0; i < order.size() && i < answers->size(); ++i)
                text += QString::fromLatin1(SourceLabel(order[i])) + ": " + FromCp1252(SourceAnswerText((*answers)[i])) +
                        "\n";
            // With nothing checked the loop added no text, and the none-chosen message takes its
            // place.
            if (order.empty()) text = TableText(kTextNoneChosen);
            if (auto* result = Item<QLabel>(OnlineSourcesDlg::TestResult)) result->setText(text.trimmed());
            if (QWidget* test = GetDlgItem(OnlineSourcesDlg::Test)) test->setEnabled(true);
        });
}

void COnlineQuellenDlg::OnOK() {
    if (Testing()) return;
    Settings.order = CheckedOrder();
    const std::string key = KeyText();
    // A key goes only into the settings file, which is private to the user.
    bool ok = SaveSourceOrder(Settings.order);
    // The key is written only when it differs from the loaded one. A failure of either write shows
    // one message, and the dialog closes anyway.
    if (key != Settings.tmdbKey) ok = SaveTmdbKey(key) && ok;
    Settings.tmdbKey = key;
    if (!ok) NewMessageBox(kTextNotSaved, MB_ICONSTOP);
    CNewDialog::OnOK();
}

void COnlineQuellenDlg::OnCancel() {
    // Ignored while a test runs, as OK is.
    if (!Testing()) CNewDialog::OnCancel();
}
