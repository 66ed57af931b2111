#pragma once

#include "reports/engine/report.h"
#include "reports/escp/documentforms.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

namespace stok {
class Messages;
struct Env;
} // namespace stok

namespace stok::reports {

// The characters a dot-matrix printer will print, form by form, before they
// are sent: read back from the very bytes "&Cetak" sends, in a fixed-pitch
// font, bold runs in bold, condensed lines on grey, a rule at each form feed.
class TextPreview final : public QDialog
{
    Q_OBJECT

public:
    // `printer` as the workstation's setting names it ("cups:QUEUE" or a device file).
    TextPreview(const QByteArray &bytes, const QString &title, const QString &printer,
                Messages &messages, QWidget *parent = nullptr);

    const QByteArray &bytes() const { return m_bytes; }
    QTextEdit *view() const { return m_view; }
    QPushButton *printButton() const { return m_print; }
    QLabel *status() const { return m_status; }

    // Sends the bytes to the printer; what went wrong is said, never passed over.
    bool print();

private:
    QByteArray m_bytes;
    QString m_title;
    QString m_printer;
    Messages &m_messages;
    QTextEdit *m_view = nullptr;
    QPushButton *m_print = nullptr;
    QLabel *m_status = nullptr;
};

// Shows `report` as this workstation prints documents of `kind`: its pages in
// the print preview, or its text form in the text preview.
void showPrintout(escp::FormKind kind, const Report &report, Env &env, QWidget *parent);

} // namespace stok::reports
