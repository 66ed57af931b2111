#pragma once

#include "shell/routines.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace stok {
class BackupJob;
}

namespace stok::admin {

// "Backup Data": a backup of the firm's database into the backup folder, a
// slice per turn of the event loop so the bar moves and the program answers;
// the oldest backups beyond the number to keep go afterwards. "Batal", or
// closing the window, during a backup abandons it and leaves no file.
class TFrBackup final : public QDialog
{
    Q_OBJECT
public:
    TFrBackup(Env &env, QWidget *parent = nullptr);
    ~TFrBackup() override;

    QLabel *folder() const { return m_folder; }
    QProgressBar *progress() const { return m_progress; }
    QPushButton *backupButton() const { return m_backup; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *closeButton() const { return m_close; }

    // Closing abandons a backup under way.
    void done(int result) override;

private:
    void start();
    void advance();
    void stop();
    void cancel();

    Env &m_env;
    QString m_folderPath;
    int m_keep = 0;
    QLabel *m_folder;
    QProgressBar *m_progress;
    QPushButton *m_backup;
    QPushButton *m_cancel;
    QPushButton *m_close;
    QTimer m_steps;
    std::unique_ptr<BackupJob> m_job;
    QString m_file;
};

} // namespace stok::admin
