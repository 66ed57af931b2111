#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Checks an upload file against the project's TaxInvoice.xsd with xmllint
// (package libxml2-utils, installed by scripts/setup).
namespace stok::test {

inline QString taxInvoiceSchema()
{
    return QStringLiteral(STOK_TAXINVOICE_XSD);
}

struct Validation
{
    bool valid = false;
    QString output; // what xmllint said
};

// Valid only when xmllint ran and accepted the file; a missing xmllint is
// said in the output, never taken as valid.
inline Validation validateTaxInvoices(const QString &file,
                                      const QString &schema = taxInvoiceSchema())
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return {false, QStringLiteral("xmllint not found: scripts/setup installs libxml2-utils")};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, file});
    if (!p.waitForFinished(60000))
        return {false, QStringLiteral("xmllint did not finish")};
    const QString said = QString::fromUtf8(p.readAll());
    return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, said};
}

} // namespace stok::test
