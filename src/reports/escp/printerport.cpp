#include "reports/escp/printerport.h"

#include <QCoreApplication>
#include <QFile>

#include <cups/cups.h>

namespace stok::reports::escp {

namespace {

const QString kCups = QStringLiteral("cups:");

QString unwritable(const QString &path, const QFile &device)
{
    return QCoreApplication::translate("stok::reports::escp::PrinterPort",
                                       "Printer %1 tidak dapat ditulisi: %2")
        .arg(path, device.errorString());
}

} // namespace

bool DeviceFilePort::send(const QByteArray &bytes, const QString &, QString *error)
{
    QFile device(m_path);
    if (!device.open(QIODevice::WriteOnly)) {
        *error = unwritable(m_path, device);
        return false;
    }
    if (device.write(bytes) != bytes.size() || !device.flush()) {
        *error = unwritable(m_path, device);
        return false;
    }
    return true;
}

bool CupsQueuePort::send(const QByteArray &bytes, const QString &title, QString *error)
{
    const QByteArray queue = m_queue.toUtf8();
    const QByteArray name = title.toUtf8();
    const auto failed = [&] {
        *error =
            QCoreApplication::translate("stok::reports::escp::PrinterPort", "Antrian cetak %1: %2")
                .arg(m_queue, QString::fromUtf8(cupsLastErrorString()));
        return false;
    };
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), name.constData(), 0, nullptr);
    if (job == 0)
        return failed();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, name.constData(),
                          CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) !=
            HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) != IPP_STATUS_OK) {
        const bool result = failed();
        // A job left half sent would hold the queue.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return result;
    }
    return true;
}

std::unique_ptr<PrinterPort> printerPort(const QString &target)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return {};
    if (t.startsWith(kCups))
        return std::make_unique<CupsQueuePort>(t.mid(kCups.size()));
    return std::make_unique<DeviceFilePort>(t);
}

} // namespace stok::reports::escp
