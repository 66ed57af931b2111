#pragma once

#include <QDialog>

class QComboBox;

namespace stok {

class Messages;

// "Bahasa dan Format": the language of the screens and the number format of
// this workstation's user, written to the settings file that
// applyUserSettings() reads at the next start.
class PreferencesDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit PreferencesDialog(Messages &messages, QWidget *parent = nullptr);

    // "Simpan": writes both choices and closes the dialog.
    void save();

private:
    Messages &m_messages;
    QComboBox *m_language;
    QComboBox *m_format;
};

} // namespace stok
