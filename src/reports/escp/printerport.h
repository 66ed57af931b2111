#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace stok::reports::escp {

// Where the bytes for a dot-matrix printer go.
class PrinterPort
{
public:
    virtual ~PrinterPort() = default;
    // False, with what went wrong in `error`, unless every byte went out.
    virtual bool send(const QByteArray &bytes, const QString &title, QString *error) = 0;
};

// A device file such as /dev/usb/lp0 (or any file: it is written over).
class DeviceFilePort final : public PrinterPort
{
public:
    explicit DeviceFilePort(QString path)
        : m_path(std::move(path))
    {}
    bool send(const QByteArray &bytes, const QString &title, QString *error) override;

private:
    QString m_path;
};

// A CUPS queue set up as raw: the job goes through unfiltered.
class CupsQueuePort final : public PrinterPort
{
public:
    explicit CupsQueuePort(QString queue)
        : m_queue(std::move(queue))
    {}
    bool send(const QByteArray &bytes, const QString &title, QString *error) override;

private:
    QString m_queue;
};

// The port a printer setting names: "cups:QUEUE" or a device file's path;
// null when the setting is empty.
std::unique_ptr<PrinterPort> printerPort(const QString &target);

} // namespace stok::reports::escp
