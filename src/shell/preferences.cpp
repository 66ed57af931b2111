#include "shell/preferences.h"

#include "core/format.h"
#include "core/usersettings.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace stok {

namespace {

// The one translator of the program's texts: a child of the application,
// found again by this name when the language changes.
const char *const kTranslatorName = "stokTranslator";

// The source texts' language, used when the settings name none.
const char *const kSourceLanguage = "id";

} // namespace

bool setLanguage(const QString &code)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Deleting a translator takes it out of the application's list.
    qDeleteAll(app->findChildren<QTranslator *>(QLatin1String(kTranslatorName),
                                                Qt::FindDirectChildrenOnly));
    if (code == QLatin1String(kSourceLanguage))
        return true;
    auto translator = std::make_unique<QTranslator>(app);
    if (code.isEmpty() || !translator->load(QStringLiteral(":/i18n/stok_%1.qm").arg(code)))
        return false;
    translator->setObjectName(QLatin1String(kTranslatorName));
    QCoreApplication::installTranslator(translator.release());
    return true;
}

void applyUserSettings()
{
    format::loadNumberLocale();
    setLanguage(userSettings()
                    ->value(QStringLiteral("ui/language"), QLatin1String(kSourceLanguage))
                    .toString()
                    .trimmed());
}

} // namespace stok
