#include "admin/backupwindow.h"

#include "database/backup.h"
#include "database/database.h"
#include "widgets/barrier.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace stok::admin {

TFrBackup::TFrBackup(Env &env, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_folder(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_backup(new QPushButton(tr("&Backup"), this))
    , m_cancel(new QPushButton(tr("B&atal"), this))
    , m_close(new QPushButton(tr("&Keluar"), this))
{
    setObjectName(QStringLiteral("FrBackup"));
    setWindowTitle(tr("Backup Data"));
    m_folder->setObjectName(QStringLiteral("Folder"));
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_cancel->setObjectName(QStringLiteral("BtnBatal"));
    m_cancel->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_backup);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Folder Backup"), this));
    layout->addWidget(m_folder);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    resize(480, 150);

    // A settings problem (a bad number to keep) is told when the window opens.
    guarded(m_env.messages, [this] {
        const BackupSettings settings = BackupSettings::load(m_env.db.url());
        m_folderPath = settings.folder;
        m_keep = settings.keep;
    });
    m_folder->setText(m_folderPath);
    m_backup->setEnabled(!m_folderPath.isEmpty());

    m_steps.setInterval(0);
    connect(&m_steps, &QTimer::timeout, this, &TFrBackup::advance);
    connect(m_backup, &QPushButton::clicked, this, &TFrBackup::start);
    connect(m_cancel, &QPushButton::clicked, this, &TFrBackup::cancel);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

TFrBackup::~TFrBackup() = default;

void TFrBackup::start()
{
    const bool started = guarded(m_env.messages, [this] {
        m_file = nextBackupPath(m_env.db, {m_folderPath, m_keep});
        m_job = BackupJob::start(m_env.db, m_file);
    });
    if (!started) {
        stop();
        return;
    }
    m_backup->setEnabled(false);
    m_cancel->setEnabled(true);
    m_progress->setValue(0);
    m_steps.start();
}

void TFrBackup::advance()
{
    bool finished = false;
    const bool ok = guarded(m_env.messages, [this, &finished] {
        finished = m_job->step();
        if (m_job->total() > 0) {
            m_progress->setRange(0, m_job->total());
            m_progress->setValue(m_job->done());
        } else {
            m_progress->setRange(0, 0); // nothing to count yet: a moving bar
        }
        if (finished)
            rotateBackups(m_folderPath, m_file, m_keep);
    });
    if (!ok) {
        stop();
        return;
    }
    if (!finished)
        return;
    stop();
    m_progress->setRange(0, 100);
    m_progress->setValue(100);
    m_env.messages.info(tr("Backup Data selesai : %1").arg(m_file), tr("Informasi"));
}

void TFrBackup::done(int result)
{
    stop();
    QDialog::done(result);
}

void TFrBackup::cancel()
{
    if (!m_job)
        return;
    stop();
    m_progress->setValue(0);
    m_env.messages.info(tr("Backup Data dibatalkan, tidak ada file yang dibuat"), tr("Informasi"));
}

void TFrBackup::stop()
{
    m_steps.stop();
    // Dropping an unfinished job removes its partial file.
    m_job.reset();
    m_backup->setEnabled(!m_folderPath.isEmpty());
    m_cancel->setEnabled(false);
}

} // namespace stok::admin
