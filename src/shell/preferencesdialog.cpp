/*
 * Shows a dialog that edits two keys of the user settings file, the language and the number
 * format, each as a combo box whose item data is the stored value. The constructor preselects the
 * stored values, falling back to "id" and "id_ID". Simpan calls save, which writes both keys and
 * syncs, then either reports the failure and stays open, or informs the user and accepts. Nothing
 * changes in the running program; the values take effect when applyUserSettings reads them at the
 * next start.
 */
#include "shell/preferencesdialog.h"

#include "core/usersettings.h"
#include "shell/messages.h"
#include "widgets/formkeys.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace stok {

namespace {

const QString languageKey = QStringLiteral("ui/language");
const QString formatKey = QStringLiteral("format/locale");

// Shows the stored value's entry; a value typed into the file by hand that
// no entry names is added as it is, so saving keeps it.
void choose(QComboBox *box, const QString &value)
{
    // findData matches item data, not the visible text, so "en" finds English; an unlisted value
    // such as "fr" is appended with itself as both text and data.
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(value, value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

} // namespace

PreferencesDialog::PreferencesDialog(Messages &messages, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_language(new QComboBox(this))
    , m_format(new QComboBox(this))
{
    setObjectName(QStringLiteral("frBahasa"));
    setWindowTitle(tr("Bahasa dan Format"));
    m_language->setObjectName(QStringLiteral("Bahasa"));
    m_format->setObjectName(QStringLiteral("FormatAngka"));
    // Language names are written in their own language, as a reader looks for them.
    m_language->addItem(QStringLiteral("Indonesia"), QStringLiteral("id"));
    m_language->addItem(QStringLiteral("English"), QStringLiteral("en"));
    m_format->addItem(tr("Indonesia (1.234.567,89)"), QStringLiteral("id_ID"));
    m_format->addItem(tr("Inggris (1,234,567.89)"), QStringLiteral("en_US"));
    m_format->addItem(tr("Sistem"), QStringLiteral("system"));

    const auto settings = userSettings();
    choose(m_language, settings->value(languageKey, QStringLiteral("id")).toString().trimmed());
    // No default is passed here, so an empty format, whether stored or absent, also falls back to
    // id_ID.
    const QString format = settings->value(formatKey).toString().trimmed();
    choose(m_format, format.isEmpty() ? QStringLiteral("id_ID") : format);

    auto *form = new QFormLayout;
    form->addRow(tr("&Bahasa"), m_language);
    form->addRow(tr("&Format angka"), m_format);
    auto *saveButton = new QPushButton(tr("&Simpan"), this);
    saveButton->setObjectName(QStringLiteral("BtnSimpan"));
    auto *cancel = new QPushButton(tr("Ba&tal"), this);
    cancel->setObjectName(QStringLiteral("BtnBatal"));
    // Neither button becomes the default when it gets focus, so Enter does not press it by itself.
    for (QPushButton *button : {saveButton, cancel})
        button->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Pilihan baru dipakai saat program dibuka lagi."), this));
    layout->addLayout(buttons);

    setTabOrder(m_language, m_format);
    setTabOrder(m_format, saveButton);
    setTabOrder(saveButton, cancel);
    enterMovesFocus(this);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PreferencesDialog::save()
{
    const auto settings = userSettings();
    settings->setValue(languageKey, m_language->currentData());
    settings->setValue(formatKey, m_format->currentData());
    settings->sync();
    // sync reports write failures through status; on failure the dialog stays open and shows the
    // settings file's name.
    if (settings->status() != QSettings::NoError) {
        m_messages.error(tr("Pengaturan tidak bisa disimpan di %1").arg(settings->fileName()),
                         windowTitle());
        return;
    }
    m_messages.info(tr("Bahasa dan format angka dipakai saat program dibuka lagi."), windowTitle());
    accept();
}

} // namespace stok
