#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace stok::taxid {

// A 16-digit NPWP from what was typed: 16 digits, or an NPWP of the old 15
// digits with a leading 0; dots, dashes and blanks between them are
// dropped. Nothing when it is anything else.
std::optional<QString> npwp16(QStringView typed);

// The number the tax office gives an invoice, as typed: 17 digits, dots,
// dashes and blanks between them dropped; empty stays empty (none yet).
// Nothing when it is anything else.
std::optional<QString> invoiceNumber(QStringView typed);
QString invoiceNumberMessage();

// Exactly `count` digits 0 to 9.
bool isDigits(QStringView text, qsizetype count);

// The document a buyer is known to the tax office by.
enum class Kind { None, Npwp, Nik, Passport, Other };

// The word a customer row stores ("", "NPWP", "NIK", "PASPOR", "LAIN") and
// back, ignoring case; nothing for any other word.
QString kindWord(Kind kind);
std::optional<Kind> kindOfWord(QStringView word);
// What the tax office's file calls it: "TIN", "National ID", "Passport", "Other".
QString documentName(Kind kind);

// A customer's tax identity as the customer dialog edits it.
struct Identity
{
    Kind kind = Kind::None;
    QString number; // NPWP, NIK, passport or other document number
    QString nitku;  // 22 digits: the NPWP or NIK and the place of business
    QString email;
    QString country = QStringLiteral("IDN");
    QString transactionCode = QStringLiteral("04");
};

// The identity as it is stored: texts trimmed, an NPWP of 15 digits made
// 16, the country in capitals.
Identity tidied(const Identity &identity);

// What is wrong with a (tidied) identity: the field at fault ("NOID",
// "NITKU", "EMAIL", "KODENEGARA", "KODETRX") and the clerk's message.
struct Problem
{
    QString field;
    QString message;
};
std::optional<Problem> problemOf(const Identity &identity);

// The firm's own NPWP and NITKU (both may still be empty).
std::optional<Problem> firmProblemOf(const QString &npwp, const QString &nitku);

// The messages a clerk sees about the digits.
QString npwpMessage();
QString nitkuMessage();
QString goodsCodeMessage();

} // namespace stok::taxid
