/*
 * Dialog data-exchange helpers. Each one returns false at once after an earlier failure, finds its
 * control by id, and either shows the member or reads it back, with text passing through
 * Windows-1252. A missing control or a rejected value calls dx.Fail with that control's id.
 */
#include "framework/data_exchange.h"

#include <cstring>

#include <QAbstractButton>
#include <QLineEdit>

#include "app/date.h"
#include "app/format_text.h"
#include "app/text_ids.h"
#include "app/ui_port.h"
#include "controls/bitmap_combo.h"
#include "controls/check_box.h"
#include "controls/text_1252.h"
#include "resources/string_table.h"

namespace {

constexpr int kNotANumber = 29031;

QLineEdit* Edit(CDataExchange& dx, int id) { return dx.Dialog().Item<QLineEdit>(id); }

// A missing or mismatched control is a programming error, reported against the control.
bool Missing(CDataExchange& dx, int id, const char* what) {
    qWarning("Cinaro: data exchange: control %d is not %s", id, what);
    return dx.Fail(id);
}

// The toolkit's standard complaint about a number field, then the failure.
bool BadNumber(CDataExchange& dx, int id, int min, int max, bool outOfRange) {
    const std::string message = outOfRange ? FormatText(kTextNumberRange, min, max) : LoadString(kNotANumber);
    SystemMessageBox(message, MB_ICONWARNING);
    return dx.Fail(id);
}

}  // namespace

bool DDX_Text(CDataExchange& dx, int id, char* field, std::size_t size) {
    // A zero-size field has no room even for the terminator, so it is skipped.
    if (!dx.Ok() || size == 0) return dx.Ok();
    // strnlen stops at size - 1: with size 8, at most 7 bytes are read even without a terminator.
    std::string text(field, strnlen(field, size - 1));
    if (!DDX_Text(dx, id, text, size - 1)) return false;
    if (dx.Saving()) {
        // Zeroing the whole field leaves the copy terminated and clears any bytes of a longer old
        // value.
        std::memset(field, 0, size);
        std::memcpy(field, text.data(), text.size());
    }
    return true;
}

bool DDX_Text(CDataExchange& dx, int id, std::string& text, std::size_t maxLength) {
    if (!dx.Ok()) return false;
    QLineEdit* edit = Edit(dx, id);
    if (!edit) return Missing(dx, id, "an edit field");
    if (!dx.Saving()) {
        edit->setMaxLength(int(maxLength));
        edit->setText(FromCp1252(text.substr(0, maxLength)));
        return true;
    }
    text = ToCp1252(edit->text());
    if (text.size() > maxLength) text.resize(maxLength);
    return true;
}

bool DDX_Number(CDataExchange& dx, int id, int& value, int min, int max) {
    if (!dx.Ok()) return false;
    QLineEdit* edit = Edit(dx, id);
    if (!edit) return Missing(dx, id, "an edit field");
    if (!dx.Saving()) {
        edit->setText(QString::number(value));
        return true;
    }
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return BadNumber(dx, id, min, max, false);
    long long number = 0;
    // Only ASCII digits pass: a sign or an inner space fails, while the earlier trimming allows
    // outer spaces.
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return BadNumber(dx, id, min, max, false);
        number = number * 10 + (c.unicode() - '0');
        // Checking after each digit keeps number at most max before the next multiply, so it
        // cannot overflow; with max 999, "1234" fails at its fourth digit.
        if (number > max) return BadNumber(dx, id, min, max, true);
    }
    // With min 10, "7" passes every digit check and fails here.
    if (number < min) return BadNumber(dx, id, min, max, true);
    value = int(number);
    return true;
}

bool DDX_Check(CDataExchange& dx, int id, bool& checked) {
    if (!dx.Ok()) return false;
    auto* button = dx.Dialog().Item<QAbstractButton>(id);
    if (!button) return Missing(dx, id, "a check box");
    auto* box = qobject_cast<CNewCheckBox*>(button);
    if (dx.Saving())
        checked = box ? box->GetCheck() != 0 : button->isChecked();
    else if (box)
        box->SetCheck(checked ? 1 : 0);
    else
        button->setChecked(checked);
    return true;
}

bool DDX_CategorySlot(CDataExchange& dx, int id, int& slot) {
    if (!dx.Ok()) return false;
    auto* combo = dx.Dialog().Item<CBitmapCombo>(id);
    if (!combo) return Missing(dx, id, "a bitmap combo box");
    if (!dx.Saving()) {
        int found = -1;
        // The first item with that value wins; with none, index -1 clears the selection.
        for (int i = 0; i < combo->count() && found < 0; ++i)
            if (combo->GetItemValue(i) == slot) found = i;
        combo->setCurrentIndex(found);
        return true;
    }
    const int index = combo->currentIndex();
    // Nothing selected fails without a message and leaves the slot unchanged.
    if (index < 0) return dx.Fail(id);
    slot = int(combo->GetItemValue(index));
    return true;
}

bool ExchangeDateField(CDataExchange& dx, int id, CDatum& date) {
    if (!dx.Ok()) return false;
    QLineEdit* edit = Edit(dx, id);
    if (!edit) return Missing(dx, id, "an edit field");
    if (dx.Saving())
        date.FromFieldText(ToCp1252(edit->text()));
    else
        edit->setText(FromCp1252(date.Format()));
    return true;
}
