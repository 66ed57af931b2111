/*
 * Shows what a dot-matrix printer will print, read back from the printer bytes, and sends those
 * same unchanged bytes when the user prints. The constructor decodes the bytes into forms of lines
 * and fills a read-only text view, giving one block per line. It also states the form count and
 * form size in the status label. print looks up a port for the configured printer name and reports
 * success or failure both in the label and through Messages. showPrintout picks, for each document
 * kind, either the graphical page preview or this text preview.
 */
#include "reports/preview/textpreview.h"

#include "reports/escp/printerport.h"
#include "reports/preview/tfmpreview.h"
#include "shell/dialogrunner.h"
#include "shell/messages.h"
#include "shell/routines.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace stok::reports {

namespace {

// Condensed lines print some 58 % as wide as pica ones.
constexpr int kCondensedStretch = 58;

// Every line of every form becomes one text block, and every span becomes a run in the system
// fixed-pitch font.
void fill(QTextEdit *view, const escp::TextDocument &document)
{
    QTextCursor cursor(view->document());
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    bool first = true;
    for (const escp::Form &form : document.forms) {
        for (size_t i = 0; i < form.size(); ++i) {
            const escp::TextLine &line = form[i];
            const bool condensed = line.pitch == escp::Pitch::Condensed;
            QTextBlockFormat block;
            if (condensed)
                block.setBackground(QColor(235, 235, 235));
            // The form feed: a rule under the form's last line.
            if (i + 1 == form.size())
                block.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, 1);
            // The document already holds one empty block, so the first line reuses it. Without
            // this the view would open with a blank line.
            if (first)
                cursor.setBlockFormat(block);
            else
                cursor.insertBlock(block);
            first = false;
            for (const escp::Span &span : line.spans) {
                QTextCharFormat chars;
                chars.setFont(fixed);
                chars.setFontWeight(span.bold ? QFont::Bold : QFont::Normal);
                // Condensed lines are narrowed to the set percentage of normal width and drawn on
                // grey, so their width roughly matches the paper.
                if (condensed)
                    chars.setFontStretch(kCondensedStretch);
                cursor.insertText(span.text, chars);
            }
        }
    }
}

} // namespace

// The bytes are kept unchanged for print. The decoded document is used only for display and for
// the figures in the status label.
TextPreview::TextPreview(const QByteArray &bytes, const QString &title, const QString &printer,
                         Messages &messages, QWidget *parent)
    : QDialog(parent)
    , m_bytes(bytes)
    , m_title(title)
    , m_printer(printer)
    , m_messages(messages)
{
    setWindowTitle(tr("Pratinjau Cetak Teks") + QStringLiteral(" - ") + title);
    m_view = new QTextEdit(this);
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QTextEdit::NoWrap);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const escp::TextDocument document = escp::decode(bytes);
    fill(m_view, document);
    // Filling leaves the cursor at the end, so it is moved back to the start to show the first
    // form.
    m_view->moveCursor(QTextCursor::Start);

    m_print = new QPushButton(tr("&Cetak"), this);
    // With auto-default off, pressing Enter in the dialog does not trigger Cetak.
    m_print->setAutoDefault(false);
    auto *close = new QPushButton(tr("&Tutup"), this);
    close->setAutoDefault(false);
    m_status = new QLabel(tr("%1 lembar, formulir %2 inci (%3 baris); baris berlatar abu-abu "
                             "dicetak rapat (condensed)")
                              .arg(document.forms.size())
                              .arg(document.setup.inches())
                              .arg(document.setup.lines),
                          this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(close);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_status);

    // print returns a value, so it is called from a lambda here.
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_view->setFocus();
}

// The dialog stays open after both success and failure. A missing port gives a fixed message, and
// a failed send gives the error text that send fills in.
bool TextPreview::print()
{
    const std::unique_ptr<escp::PrinterPort> port = escp::printerPort(m_printer);
    QString error;
    if (!port)
        error = tr("Printer teks untuk dokumen ini belum diatur");
    else if (port->send(m_bytes, m_title, &error)) {
        m_status->setText(tr("Terkirim ke %1").arg(m_printer));
        return true;
    }
    m_status->setText(error);
    m_messages.error(error);
    return false;
}

// If the choice for this kind is not text, the report goes to the graphical preview. Otherwise it
// is turned into printer bytes using the firm details and the chosen form, and shown maximised
// over the screen's available area.
void showPrintout(escp::FormKind kind, const Report &report, Env &env, QWidget *parent)
{
    const escp::PrintChoice choice = escp::printChoice(kind);
    if (!choice.text) {
        showPreview(report, parent);
        return;
    }
    TextPreview preview(escp::printerBytes(kind, report, firmDetails(env.db), choice.form),
                        report.title, choice.printer, env.messages, parent);
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        preview.setGeometry(screen->availableGeometry());
    preview.setWindowState(Qt::WindowMaximized);
    DialogRunner::exec(preview);
}

} // namespace stok::reports
