/*
 * Adds three receivables windows to the shared WindowRegistry. Each window comes with an access
 * code, a class name, a caption marked for translation and a factory that builds it from an Env
 * and a parent.
 */
#include "receivables/receivables.h"

#include "receivables/ageingwindow.h"
#include "receivables/duewindow.h"
#include "receivables/ledgerwindow.h"
#include "shell/windowregistry.h"

namespace stok::receivables {

void registerWindows()
{
    using Kind = WindowRegistry::Kind;
    // QT_TRANSLATE_NOOP only marks the captions for extraction under the registry's context.
    // Translating them is left to whoever reads captionText.
    WindowRegistry::instance().add({
        {.access = Access::DueDates,
         .className = QStringLiteral("TFrJatuhTempoCust"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry",
                                          "Jatuh Tempo Pembayaran / Saldo Piutang Customer"),
         .create = [](Env &env, QWidget *parent) -> QWidget * {
             // This entry sets no kind, so it takes Kind's default, while the other two windows
             // are Dialogs.
             return new TFrJatuhTempoCust(env, parent);
         }},
        {.access = Access::ReceivableLedger,
         .className = QStringLiteral("TFrReportJatuhTempoCust"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Saldo Piutang Customer"),
         .kind = Kind::Dialog,
         .create = [](Env &env, QWidget *parent) -> QWidget * {
             return new TFrReportJatuhTempoCust(env, parent);
         }},
        {.access = Access::AgeingReport,
         .className = QStringLiteral("TFrReportUmurPiutang"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Umur Piutang"),
         .kind = Kind::Dialog,
         .create = [](Env &env, QWidget *parent) -> QWidget * {
             return new TFrReportUmurPiutang(env, parent);
         }},
    });
}

} // namespace stok::receivables
