/*
 * Shows and drives the shared web server from a dialog: starting and stopping it, its address with
 * a QR code, and renewing the access key. The dialog listens to the server's signals and redraws
 * everything through ShowState, which reads the server's current state each time. failure_ holds
 * the last failure message until the user starts the server again or a start succeeds.
 */
#include "ui/web_share_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/ui_port.h"
#include "controls/notify_codes.h"
#include "controls/text_1252.h"
#include "resources/string_table.h"
#include "resources/dialogs/options.h"
#include "ui/qr_code.h"
#include "ui/web_serve_process.h"
#include "web/web_key.h"

namespace {
// The server's state and the message of a key that could not be stored (string table).
constexpr int kStoppedText = 38400, kStartingText = 38401, kRunningText = 38402, kKeyNotStoredText = 38406;
}  // namespace

CHeimnetzDlg::CHeimnetzDlg(QWidget* parent) : CNewDialog(WebShareDlg::kTemplate, parent) {}

void CHeimnetzDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    WebServeProcess& server = WebServeProcess::Instance();
    // The dialog is the context of each connection, so Qt drops them when the dialog is destroyed
    // while the server object lives on.
    connect(&server, &WebServeProcess::Started, this, [this] {
        failure_.clear();
        ShowState();
    });
    connect(&server, &WebServeProcess::Stopped, this, [this] { ShowState(); });
    connect(&server, &WebServeProcess::Failed, this, [this](const QString& message) {
        failure_ = message;
        ShowState();
    });
    ShowState();
}

void CHeimnetzDlg::OnCommand(int id, int notification) {
    WebServeProcess& server = WebServeProcess::Instance();
    if (id == WebShareDlg::StartStop && notification == BN_CLICKED) {
        if (server.Running()) {
            server.Stop();
        } else {
            failure_.clear();
            server.Start();
        }
        ShowState();
    } else if (id == WebShareDlg::NewKey && notification == BN_CLICKED) {
        RenewKey();
    } else {
        CNewDialog::OnCommand(id, notification);
    }
}

// An empty key from RenewWebKey means it was not stored; the server is then left as it is.
void CHeimnetzDlg::RenewKey() {
    if (RenewWebKey().empty()) {
        NewMessageBox(LoadString(kKeyNotStoredText), MB_ICONWARNING);
        return;
    }
    // A running server knows only the old key: it starts again with the new one.
    WebServeProcess& server = WebServeProcess::Instance();
    if (server.Running()) {
        server.Stop();
        server.Start();
    }
    ShowState();
}

void CHeimnetzDlg::ShowState() {
    WebServeProcess& server = WebServeProcess::Instance();
    const bool running = server.Running();
    const QString address = server.Address();
    QString state;
    // A failure outranks every other state; a running server without an address yet is still
    // starting.
    if (!failure_.isEmpty())
        state = failure_;
    else if (running && address.isEmpty())
        state = FromCp1252(LoadString(kStartingText));
    else if (running)
        state = FromCp1252(LoadString(kRunningText));
    else
        state = FromCp1252(LoadString(kStoppedText));
    SetDlgItemText(WebShareDlg::State, state);
    SetDlgItemText(WebShareDlg::Address, address);
    SetDlgItemText(WebShareDlg::StartStop, FromCp1252(LoadString(running ? 38408 : 38407)));
    if (auto* code = Item<QLabel>(WebShareDlg::Code)) {
        // Modules of 3 pixels, then scaled to the label with fast transformation, which keeps the
        // module edges sharp instead of blurring them.
        const QImage image = address.isEmpty() ? QImage() : QrCodeImage(address, 3);
        if (image.isNull()) {
            code->clear();
        } else {
            code->setPixmap(QPixmap::fromImage(
                image.scaled(code->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
            code->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }
}
