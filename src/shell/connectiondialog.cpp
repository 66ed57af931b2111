#include "shell/connectiondialog.h"

#include "database/database.h"
#include "shell/connectionsettings.h"
#include "shell/dialogrunner.h"
#include "shell/logfile.h"
#include "shell/messages.h"
#include "widgets/barrier.h"
#include "widgets/formkeys.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stok {

namespace {

QLineEdit *field(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

ConnectionDialog::ConnectionDialog(Messages &messages, const ConnectionUrl &inUse, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_sqlite(new QRadioButton(tr("File S&QLite"), this))
    , m_postgres(new QRadioButton(tr("Server &PostgreSQL"), this))
    , m_file(field(QStringLiteral("File"), this))
    , m_browse(new QPushButton(tr("&Cari..."), this))
    , m_host(field(QStringLiteral("Host"), this))
    , m_port(field(QStringLiteral("Port"), this))
    , m_database(field(QStringLiteral("NamaDatabase"), this))
    , m_user(field(QStringLiteral("User"), this))
    , m_password(field(QStringLiteral("Password"), this))
    , m_pgpass(new QRadioButton(tr("Simpan di ~/.p&gpass"), this))
    , m_askAtStart(new QRadioButton(tr("Ta&nya saat program mulai"), this))
{
    setObjectName(QStringLiteral("frKoneksi"));
    setWindowTitle(tr("Koneksi Database"));
    m_sqlite->setObjectName(QStringLiteral("Sqlite"));
    m_postgres->setObjectName(QStringLiteral("Postgresql"));
    m_browse->setObjectName(QStringLiteral("BtnCari"));
    m_pgpass->setObjectName(QStringLiteral("SimpanPgpass"));
    m_askAtStart->setObjectName(QStringLiteral("TanyaPassword"));
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_password->setEchoMode(QLineEdit::Password);
    auto *backends = new QButtonGroup(this);
    backends->addButton(m_sqlite);
    backends->addButton(m_postgres);
    auto *keeping = new QButtonGroup(this);
    keeping->addButton(m_pgpass);
    keeping->addButton(m_askAtStart);

    auto *test = new QPushButton(tr("&Tes Koneksi"), this);
    test->setObjectName(QStringLiteral("BtnTes"));
    auto *saveButton = new QPushButton(tr("&Simpan"), this);
    saveButton->setObjectName(QStringLiteral("BtnSimpan"));
    auto *cancel = new QPushButton(tr("&Batal"), this);
    cancel->setObjectName(QStringLiteral("BtnBatal"));
    for (QPushButton *button : {m_browse, test, saveButton, cancel})
        button->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(m_sqlite, 0, 0, 1, 3);
    grid->addWidget(new QLabel(tr("File"), this), 1, 0);
    grid->addWidget(m_file, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    grid->addWidget(m_postgres, 2, 0, 1, 3);
    int row = 3;
    for (const auto &[caption, edit] :
         {std::pair{tr("Host"), m_host}, std::pair{tr("Port"), m_port},
          std::pair{tr("Database"), m_database}, std::pair{tr("User"), m_user},
          std::pair{tr("Password"), m_password}}) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, 1, 2);
        m_postgresFields << label << edit;
    }
    auto *keepingRow = new QHBoxLayout;
    keepingRow->addWidget(m_pgpass);
    keepingRow->addWidget(m_askAtStart);
    keepingRow->addStretch();
    grid->addLayout(keepingRow, row, 1, 1, 2);
    m_postgresFields << m_pgpass << m_askAtStart;

    auto *note = new QLabel(tr("Koneksi baru dipakai saat program dibuka lagi."), this);
    auto *log = new QLabel(tr("File log: %1").arg(QDir::toNativeSeparators(logFilePath())), this);
    log->setObjectName(QStringLiteral("FileLog"));
    log->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(test);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addWidget(log);
    layout->addLayout(buttons);

    const ConnectionChoice choice = storedConnection(inUse);
    const ConnectionUrl &url = choice.url;
    (url.backend == Backend::SQLite ? m_sqlite : m_postgres)->setChecked(true);
    (choice.askPassword ? m_askAtStart : m_pgpass)->setChecked(true);
    m_file->setText(url.backend == Backend::SQLite ? QDir::toNativeSeparators(url.path)
                                                   : QString());
    m_port->setText(QString::number(url.port));
    if (url.backend == Backend::PostgreSQL) {
        m_host->setText(url.host);
        m_database->setText(url.database);
        m_user->setText(url.user);
        m_options = url.options;
    }
    showBackend();

    const QList<QWidget *> order{m_sqlite,     m_file,     m_browse,   m_postgres, m_host,
                                 m_port,       m_database, m_user,     m_password, m_pgpass,
                                 m_askAtStart, test,       saveButton, cancel};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    enterMovesFocus(this);
    connect(m_sqlite, &QRadioButton::toggled, this, [this] { showBackend(); });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        QFileDialog files(this, tr("File Database"), QFileInfo(m_file->text()).absolutePath(),
                          tr("Database SQLite (*.db *.sqlite);;Semua file (*)"));
        files.setFileMode(QFileDialog::ExistingFile);
        files.setOption(QFileDialog::DontUseNativeDialog);
        if (DialogRunner::exec(files) == QDialog::Accepted && !files.selectedFiles().isEmpty())
            m_file->setText(QDir::toNativeSeparators(files.selectedFiles().first()));
        m_file->setFocus(Qt::OtherFocusReason);
    });
    connect(test, &QPushButton::clicked, this, [this] { testConnection(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool ConnectionDialog::isPostgres() const
{
    return m_postgres->isChecked();
}

void ConnectionDialog::showBackend()
{
    m_file->setEnabled(!isPostgres());
    m_browse->setEnabled(!isPostgres());
    for (QWidget *w : std::as_const(m_postgresFields))
        w->setEnabled(isPostgres());
}

void ConnectionDialog::refuse(QLineEdit *edit, const QString &message)
{
    m_messages.warning(message, windowTitle());
    edit->setFocus(Qt::OtherFocusReason);
}

std::optional<ConnectionUrl> ConnectionDialog::chosenUrl()
{
    ConnectionUrl url;
    if (!isPostgres()) {
        const QString file = m_file->text().trimmed();
        if (file.isEmpty()) {
            refuse(m_file, tr("File database harus di isi !"));
            return std::nullopt;
        }
        // The program may start in another folder: keep the whole path.
        url.path = QFileInfo(QDir::fromNativeSeparators(file)).absoluteFilePath();
        if (!QFileInfo(url.path).isFile()) {
            refuse(m_file, tr("File %1 tidak ada !").arg(file));
            return std::nullopt;
        }
        return url;
    }
    for (const auto &[edit, name] :
         {std::pair{m_host, tr("Host")}, std::pair{m_port, tr("Port")},
          std::pair{m_database, tr("Database")}, std::pair{m_user, tr("User")}}) {
        if (!edit->hasAcceptableInput() || edit->text().trimmed().isEmpty()) {
            refuse(edit, tr("%1 harus di isi !").arg(name));
            return std::nullopt;
        }
    }
    url.backend = Backend::PostgreSQL;
    url.host = m_host->text().trimmed();
    url.port = m_port->text().toInt();
    url.database = m_database->text().trimmed();
    url.user = m_user->text().trimmed();
    url.options = m_options;
    // What is saved must read back as the same server, database and user.
    QString problem;
    const auto read = ConnectionUrl::parse(url.toString(), &problem);
    if (!read || read->host != url.host || read->database != url.database ||
        read->user != url.user) {
        refuse(m_host, tr("Isian koneksi tidak bisa dipakai: %1")
                           .arg(problem.isEmpty() ? url.toString() : problem));
        return std::nullopt;
    }
    return url;
}

void ConnectionDialog::testConnection()
{
    auto url = chosenUrl();
    if (!url)
        return;
    // An address where no server answers must not hold the window for minutes.
    if (url->backend == Backend::PostgreSQL && url->options.isEmpty())
        url->options = QStringLiteral("connect_timeout=10");
    QString failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Database db(*url, Database::OpenMode::MustExist,
                    isPostgres() ? m_password->text() : QString());
        db.checkSchema();
    } catch (const std::exception &e) {
        failure = errorText(&e, tr("Tes koneksi"));
    }
    QApplication::restoreOverrideCursor();
    if (failure.isEmpty())
        m_messages.info(tr("Koneksi berhasil."), windowTitle());
    else
        m_messages.error(tr("Koneksi gagal:\n%1").arg(failure), windowTitle());
}

void ConnectionDialog::save()
{
    const auto url = chosenUrl();
    if (!url)
        return;
    const bool ask = isPostgres() && m_askAtStart->isChecked();
    if (isPostgres() && !ask && !m_password->text().isEmpty()) {
        const QString problem = storePgpass(*url, m_password->text());
        if (!problem.isEmpty()) {
            m_messages.error(problem, windowTitle());
            return;
        }
    }
    storeConnection({*url, ask});
    m_messages.info(tr("Koneksi database disimpan. Koneksi baru dipakai saat program "
                       "dibuka lagi."),
                    windowTitle());
    accept();
}

std::optional<QString> startPassword(const QString &urlText, const ConnectionUrl &url,
                                     QWidget *parent)
{
    if (url.backend != Backend::PostgreSQL || !asksPasswordAtStart(urlText))
        return QString();
    QInputDialog dialog(parent);
    dialog.setWindowTitle(
        QCoreApplication::translate("stok::ConnectionDialog", "Password Database"));
    dialog.setLabelText(QCoreApplication::translate("stok::ConnectionDialog",
                                                    "Password %1 untuk database %2 di %3:")
                            .arg(url.user, url.database, url.host));
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QCoreApplication::translate("stok::ConnectionDialog", "&Ok"));
    dialog.setCancelButtonText(QCoreApplication::translate("stok::ConnectionDialog", "&Batal"));
    if (DialogRunner::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace stok
