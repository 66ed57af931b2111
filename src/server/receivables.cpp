/*
 * Implements the receivables procedures: listing the customers and credit sales still open up to a
 * date, recording a customer payment and spreading it over open sales, undoing the latest payment,
 * and building per-customer ledgers and statements. Open sales come from termSales, which is
 * creditSales plus each sale's order number and term days, kept only while something is still
 * open. A payment writes one header row in dbjatuhtempodet and one share row per sale in
 * dbjatuhtempobagian, and undoPayment reads those shares back to reverse exactly them. Ledgers
 * merge credit sales, returns and payments per customerKey and split them at the period start into
 * an opening balance and the period's entries.
 */
#include "server/receivables.h"

#include "core/format.h"
#include "core/totals.h"
#include "database/database.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "server/ageing.h"
#include "server/sales.h"

#include <QHash>

#include <algorithm>

namespace stok::server {

namespace {

// Wraps the fixed-point value itself, so row cells and bound parameters carry the Fixed4 rather
// than a floating-point number.
QVariant money(Fixed4 value)
{
    return QVariant::fromValue(value);
}

// An amount in a message, as the user reads amounts: the procedures run in
// the user's own program on either backend, so its number locale is the user's.
QString amountText(Fixed4 value)
{
    // Rounded to two places first, the precision pay rounds payments to, so the message shows the
    // amount as it is stored.
    return format::money(value.rounded(2));
}

// The date a procedure is given, as a whole day; an empty date is refused.
QDate dayOf(const ProcedureCall &c, QStringView param, const QString &missing)
{
    // An invalid value raises the caller's message; the time of day is dropped so later
    // comparisons are by calendar day.
    const QDateTime value = c.dateTime(param);
    if (!value.isValid())
        throw DatabaseError(missing);
    return value.date();
}

// The credit sales dated on or before `until` that are still open, oldest due
// date first: the order a payment pays them in.
std::vector<TermSale> openSales(Database &db, const QString &customer, const QDate &until)
{
    // Sales with an open amount of zero or below are dropped; stable_sort keeps termSales order
    // among sales that share a due date.
    std::vector<TermSale> out;
    for (TermSale &s : termSales(db, customer, until)) {
        if (s.sale.open > Fixed4())
            out.push_back(std::move(s));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const TermSale &a, const TermSale &b) { return a.due() < b.due(); });
    return out;
}

// sp_selectjatuhtempo: one row per customer with open credit sales up to
// the date, by name.
RowSet dueCustomers(ProcedureCall &c)
{
    Database &db = c.db();
    const QDate until = dayOf(c, u"Tanggal", QStringLiteral("Tanggal belum diisi"));
    const QHash<QString, CustomerRecord> known = customerRecords(db);
    struct Sums
    {
        QString code;
        Fixed4 billed, paid, open;
    };
    // Keyed by customerKey, so codes that differ only in case or surrounding spaces add into one
    // row; `code` keeps the spelling seen last.
    QHash<QString, Sums> sums;
    for (const TermSale &o : openSales(db, {}, until)) {
        Sums &s = sums[customerKey(o.sale.customer)];
        s.code = o.sale.customer;
        s.billed += o.sale.brutto - o.sale.returned;
        s.paid += o.sale.paid;
        s.open += o.sale.open;
    }
    QList<QVariantList> rows;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        // A code missing from dbCustomer gives a default record: empty name and address and a zero
        // limit.
        const CustomerRecord cust = known.value(it.key());
        // The first column, "kosong", is always an empty string.
        rows.append({QString(), it->code, cust.name, cust.address, money(cust.limit),
                     money(it->billed), money(it->paid), money(it->open)});
    }
    // The hash has no useful order, so rows are sorted by name ignoring case, with ties broken by
    // code compared case-sensitively.
    std::sort(rows.begin(), rows.end(), [](const QVariantList &a, const QVariantList &b) {
        const int byName = a.at(2).toString().compare(b.at(2).toString(), Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.at(1).toString() < b.at(1).toString();
    });
    return RowSet({QStringLiteral("kosong"), QStringLiteral("kodecust"), QStringLiteral("namacust"),
                   QStringLiteral("alamat"), QStringLiteral("plafond"),
                   QStringLiteral("jmltagihan"), QStringLiteral("terbayar"),
                   QStringLiteral("sisajmltagihan")},
                  rows);
}

// sp_selectjatuhtempodet: the open credit sales up to the date, by customer
// name and number.
RowSet dueSales(ProcedureCall &c)
{
    Database &db = c.db();
    const QDate until = dayOf(c, u"Tanggal", QStringLiteral("Tanggal belum diisi"));
    const QHash<QString, CustomerRecord> known = customerRecords(db);
    QList<QVariantList> rows;
    for (const TermSale &o : openSales(db, {}, until)) {
        const CustomerRecord cust = known.value(customerKey(o.sale.customer));
        // The due date goes in the tglPembayaran column; billed is gross less returns, as in
        // dueCustomers.
        rows.append({o.sale.customer, cust.name, o.sale.date.startOfDay(), o.sale.number, o.order,
                     o.days, o.due().startOfDay(), money(o.sale.brutto - o.sale.returned),
                     money(o.sale.open), money(o.sale.paid)});
    }
    // Name ignoring case, then sale number (cell 3) when names tie.
    std::sort(rows.begin(), rows.end(), [](const QVariantList &a, const QVariantList &b) {
        const int byName = a.at(1).toString().compare(b.at(1).toString(), Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.at(3).toString() < b.at(3).toString();
    });
    return RowSet({QStringLiteral("kodecust"), QStringLiteral("namacust"),
                   QStringLiteral("tanggalorder"), QStringLiteral("nobukti"),
                   QStringLiteral("noso"), QStringLiteral("hari"), QStringLiteral("tglPembayaran"),
                   QStringLiteral("jmltagihan"), QStringLiteral("sisajmltagihan"),
                   QStringLiteral("terbayar")},
                  rows);
}

// Two workstations paying the same customer wait for each other here.
void lockCustomerSales(Database &db, const QString &customer)
{
    // Row locks are taken only on PostgreSQL; on the other backend this returns without locking.
    if (db.backend() != Backend::PostgreSQL)
        return;
    // Locks every credit sale row of the customer until the transaction ends; ordering by NOBUKTI
    // makes concurrent callers lock the rows in the same sequence.
    db.query(QStringLiteral("select NOBUKTI from dbJual where TIPE='K' and KODECUST=:0 "
                            "order by NOBUKTI for update"),
             {customer});
}

// sp_JatuhTempo: records the payment and spreads it over the customer's open
// credit sales up to the date, oldest due date first, keeping every share.
RowSet pay(ProcedureCall &c)
{
    Database &db = c.db();
    const QString customer = c.text(u"kodecust").trimmed();
    const QDate date = dayOf(c, u"Tanggal", QStringLiteral("Tanggal pembayaran belum diisi"));
    // The amount is rounded to two places before it is checked and split.
    const Fixed4 amount = c.decimal(u"PembayaranK").rounded(2);
    // Taken before reading the open sales, so on PostgreSQL the open amounts read here cannot
    // change before the shares are written.
    lockCustomerSales(db, customer);
    const std::vector<TermSale> open = openSales(db, customer, date);
    Fixed4 owed;
    for (const TermSale &o : open)
        owed += o.sale.open;
    // Zero or negative payments are refused, and the message reports what the customer still owes.
    if (amount <= Fixed4())
        throw DatabaseError(
            QStringLiteral("Pembayaran harus lebih dari 0. Sisa piutang %1 adalah %2")
                .arg(customer, amountText(owed)));
    // Refusing overpayment guarantees the loop below spends the whole amount, because `owed` is
    // the sum of every open amount it walks.
    if (amount > owed)
        throw DatabaseError(QStringLiteral("Pembayaran %1 melebihi sisa piutang %2 sebesar %3")
                                .arg(amountText(amount), customer, amountText(owed)));

    // Payment numbers are taken one workstation at a time.
    if (db.backend() == Backend::PostgreSQL)
        db.exec(QStringLiteral("lock table dbjatuhtempodet in share row exclusive mode"));
    // The first payment ever gets 1; the table lock above keeps two PostgreSQL callers from
    // reading the same maximum.
    const qint64 id =
        db.query(QStringLiteral("select coalesce(max(IDBayar), 0) + 1 as id from dbjatuhtempodet"))
            .integer(0, u"id");
    // tanggalstamp is the time of recording, and undoPayment uses it to find the latest payment.
    db.exec(QStringLiteral("insert into dbjatuhtempodet(IDBayar, kodecust, tanggal, pembayaranK, "
                           "tanggalstamp, Carabayar, Ketcarabayar, Keterangan) "
                           "values (:0, :1, :2, :3, :4, :5, :6, :7)"),
            {id, customer, date.startOfDay(), money(amount), QDateTime::currentDateTime(),
             c.text(u"Carabayar"), c.text(u"Ketcarabayar"), c.text(u"Keterangan")});
    // Example: 150 paid against open sales of 100 (earlier due) and 80 gives shares of 100 and 50;
    // `left` reaches 0 and the loop stops before any third sale.
    Fixed4 left = amount;
    for (const TermSale &o : open) {
        if (left <= Fixed4())
            break;
        const Fixed4 share = std::min(left, o.sale.open);
        left -= share;
        db.exec(QStringLiteral("update dbJual set pembayarank=pembayarank+:0 where NOBUKTI=:1"),
                {money(share), o.sale.number});
        // Each share is recorded under the payment id so the undo can subtract exactly what was
        // added.
        db.exec(QStringLiteral(
                    "insert into dbjatuhtempobagian(IDBayar, NOBUKTI, Jumlah) values (:0, :1, :2)"),
                {id, o.sale.number, money(share)});
    }
    return RowSet();
}

// sp_UndoJatuhTempo: removes the customer's latest recorded payment and takes
// back exactly the shares it paid.
RowSet undoPayment(ProcedureCall &c)
{
    Database &db = c.db();
    const QString customer = c.text(u"kodecust").trimmed();
    lockCustomerSales(db, customer);
    // Newest by recording time, ties by higher id; only the first row is used.
    const RowSet latest =
        db.query(QStringLiteral("select IDBayar from dbjatuhtempodet where kodecust=:0 "
                                "order by tanggalstamp desc, IDBayar desc"),
                 {customer});
    if (latest.isEmpty())
        throw DatabaseError(QStringLiteral("Tidak ada transaksi untuk dibatalkan !"));
    const QVariant id = latest.value(0, u"IDBayar");
    // A payment without an id has no share rows to reverse, so it is refused rather than deleted.
    if (id.isNull())
        throw DatabaseError(
            QStringLiteral("Pembayaran terakhir %1 tidak mencatat pembagiannya ke nota")
                .arg(customer));
    const RowSet shares = db.query(
        QStringLiteral("select NOBUKTI, Jumlah from dbjatuhtempobagian where IDBayar=:0"), {id});
    // Each share is taken back from its sale's paid amount before the share and header rows are
    // removed.
    for (qsizetype i = 0; i < shares.size(); ++i)
        db.exec(QStringLiteral("update dbJual set pembayarank=pembayarank-:0 where NOBUKTI=:1"),
                {money(shares.fixed(i, u"Jumlah")), shares.text(i, u"NOBUKTI")});
    db.exec(QStringLiteral("delete from dbjatuhtempobagian where IDBayar=:0"), {id});
    db.exec(QStringLiteral("delete from dbjatuhtempodet where IDBayar=:0"), {id});
    return RowSet();
}

// One ledger line: a debit raises the customer's balance and a credit lowers it.
struct Entry
{
    // Sales use the start of their day; returns and payments keep their stored timestamp, and
    // sorting compares only the day.
    QDateTime date;
    int order = 0; // sales, then returns, then payments on one day
    QString number;
    QString text;
    Fixed4 debit;
    Fixed4 credit;
};

// One customer's ledger over a period: the balance before it and its
// entries in the period, by date and, on one day, sales, returns, payments.
struct CustomerLedger
{
    CustomerRecord customer;
    bool hasOpening = false; // there are entries before the period
    // Debits less credits of every entry dated before the period start; it can be negative.
    Fixed4 opening;
    std::vector<Entry> entries;
};

// Credit sales are debits; their returns and the payments are credits. Every
// customer in the range with an entry up to `to`, by code.
std::vector<CustomerLedger> customerLedgers(Database &db, const QDate &from, const QDate &to,
                                            const CustomerRange &range)
{
    const auto inRange = [&](const QString &code) { return range.contains(code); };
    QHash<QString, std::vector<Entry>> entries;
    // Every entry list is keyed by customerKey, so one customer's codes in any case merge.
    const auto key = customerKey;

    // Each credit sale up to `to` is a debit of its gross amount; its returns are credited
    // separately below.
    for (const CreditSale &s : creditSales(db, {}, to)) {
        if (inRange(s.customer))
            entries[key(s.customer)].push_back(
                {s.date.startOfDay(), 0, s.number, QStringLiteral("Penjualan"), s.brutto, {}});
    }

    // Each return is credited with what it adds to its sale's returned value,
    // valued as creditSales() values all of them, so the credits of a sale
    // add up to exactly its `returned`.
    const RowSet returns =
        db.query(QStringLiteral("select r.NOBUKTI, r.TANGGAL, r.NOPNJ, j.KODECUST, j.DISC, j.PPN, "
                                "d.QNT, d.HARGA, d.DISCRP from dbRJualdet d "
                                "join dbRJual r on r.NOBUKTI=d.NOBUKTI "
                                "join dbJual j on j.NOBUKTI=r.NOPNJ "
                                "where j.TIPE='K' and r.TANGGAL<:0 and j.TANGGAL<:0 "
                                "order by r.TANGGAL, r.NOBUKTI"),
                 {to.addDays(1).startOfDay()});
    // subtotal adds up, per sale, quantity times price less quantity times per-unit discount over
    // all return lines so far; valued is the rounded total already credited for that sale.
    QHash<QString, Fixed4> subtotal, valued;
    QHash<QString, qsizetype> rowOfReturn;
    for (qsizetype i = 0; i < returns.size(); ++i) {
        const QString customer = returns.text(i, u"KODECUST");
        if (!inRange(customer))
            continue;
        const QString sale = key(returns.text(i, u"NOPNJ"));
        const Fixed4 qnt = returns.fixed(i, u"QNT");
        subtotal[sale] += qnt * returns.fixed(i, u"HARGA") - qnt * returns.fixed(i, u"DISCRP");
        // The sale's discount and VAT are applied to the running subtotal, and the credit is the
        // rise in the rounded total. Example: totals of 33.33 and then 66.67 give credits of 33.33
        // and 33.34, so rounding never drifts.
        const Fixed4 value = documentTotals(subtotal[sale], returns.fixed(i, u"DISC"),
                                            returns.text(i, u"PPN").trimmed(), salesVatRate())
                                 .grandTotal.rounded(2);
        const Fixed4 added = value - valued[sale];
        valued[sale] = value;
        std::vector<Entry> &list = entries[key(customer)];
        const QString doc = returns.text(i, u"NOBUKTI");
        // Return number plus sale identifies one entry, so several lines of the same return
        // against the same sale add into it; its index in the customer's list is stored because
        // entries are only appended.
        const QString docKey = key(doc) + u'\n' + sale;
        if (rowOfReturn.contains(docKey)) {
            list[size_t(rowOfReturn.value(docKey))].credit += added;
            continue;
        }
        rowOfReturn.insert(docKey, qsizetype(list.size()));
        list.push_back({returns.dateTime(i, u"TANGGAL"),
                        1,
                        doc,
                        QStringLiteral("Retur Penjualan ") + returns.text(i, u"NOPNJ").trimmed(),
                        {},
                        added});
    }

    // Every payment up to `to` is a credit of its whole amount with no document number; the
    // payment method, when set, is added to the text.
    const RowSet payments =
        db.query(QStringLiteral("select kodecust, tanggal, pembayaranK, Carabayar, IDBayar "
                                "from dbjatuhtempodet where tanggal<:0 order by tanggal, IDBayar"),
                 {to.addDays(1).startOfDay()});
    for (qsizetype i = 0; i < payments.size(); ++i) {
        const QString customer = payments.text(i, u"kodecust");
        if (!inRange(customer))
            continue;
        const QString way = payments.text(i, u"Carabayar").trimmed();
        entries[key(customer)].push_back(
            {payments.dateTime(i, u"tanggal"),
             2,
             QString(),
             way.isEmpty() ? QStringLiteral("Pembayaran") : QStringLiteral("Pembayaran ") + way,
             {},
             payments.fixed(i, u"pembayaranK")});
    }

    const QHash<QString, CustomerRecord> known = customerRecords(db);
    // Codes are customerKey values, so customers come out in upper-case code order.
    QStringList codes = entries.keys();
    std::sort(codes.begin(), codes.end());
    std::vector<CustomerLedger> out;
    const QDateTime start = from.startOfDay();
    for (const QString &code : codes) {
        std::vector<Entry> &list = entries[code];
        // Within one day sales come first, then returns, then payments; stable_sort keeps the
        // query order inside each group.
        std::stable_sort(list.begin(), list.end(), [](const Entry &a, const Entry &b) {
            if (a.date.date() != b.date.date())
                return a.date.date() < b.date.date();
            return a.order < b.order;
        });
        // A customer missing from dbCustomer still appears, under its key as code, with no name,
        // address or limit.
        CustomerLedger l{known.value(code, CustomerRecord{code, {}, {}, {}}), false, {}, {}};
        for (const Entry &e : list) {
            // Entries from the period start on are listed; earlier ones only feed the opening
            // balance. Nothing later than `to` was read.
            if (e.date >= start) {
                l.entries.push_back(e);
                continue;
            }
            l.hasOpening = true;
            l.opening += e.debit - e.credit;
        }
        out.push_back(std::move(l));
    }
    return out;
}

// The opening balance as a ledger row: a debit, or a credit when below 0.
Entry openingEntry(const QDate &from, Fixed4 opening)
{
    // A negative opening of -25 becomes a credit of 25 and a debit of 0.
    return {from.startOfDay(),
            0,
            QString(),
            QStringLiteral("Saldo Awal"),
            opening >= Fixed4() ? opening : Fixed4(),
            opening < Fixed4() ? -opening : Fixed4()};
}

QVariantList ledgerRow(const CustomerRecord &cust, const Entry &e)
{
    // sisa and DK describe this row alone (debit minus credit), not a running balance; a row with
    // equal debit and credit is marked D.
    return {cust.code,
            cust.name,
            cust.address,
            money(cust.limit),
            e.date,
            e.number,
            e.text,
            money(e.debit),
            money(e.credit),
            e.debit >= e.credit ? QStringLiteral("D") : QStringLiteral("K"),
            money(e.debit - e.credit)};
}

const QStringList &ledgerColumns()
{
    // Built once; the order matches the cells ledgerRow produces.
    static const QStringList columns = {
        QStringLiteral("kodecust"),   QStringLiteral("namacust"), QStringLiteral("alamat"),
        QStringLiteral("plafond"),    QStringLiteral("tanggal"),  QStringLiteral("nobukti"),
        QStringLiteral("keterangan"), QStringLiteral("debet"),    QStringLiteral("kredit"),
        QStringLiteral("DK"),         QStringLiteral("sisa")};
    return columns;
}

struct LedgerPeriod
{
    QDate from;
    QDate to;
    CustomerRange range;
};

LedgerPeriod ledgerPeriod(const ProcedureCall &c)
{
    const QString missing = QStringLiteral("Periode laporan belum diisi");
    // Both dates share one message; an empty customer bound leaves that side of the range open.
    return {dayOf(c, u"awal", missing), dayOf(c, u"akhir", missing),
            CustomerRange{c.text(u"awalCust"), c.text(u"akhirCust")}};
}

// sp_reportjatuhtempo: the ledger of each customer in the range. A customer
// with entries before the period starts with "Saldo Awal", their balance.
RowSet ledger(ProcedureCall &c)
{
    const LedgerPeriod p = ledgerPeriod(c);
    QList<QVariantList> rows;
    for (const CustomerLedger &l : customerLedgers(c.db(), p.from, p.to, p.range)) {
        // The opening row appears whenever earlier entries exist, even if they net to zero.
        if (l.hasOpening)
            rows.append(ledgerRow(l.customer, openingEntry(p.from, l.opening)));
        for (const Entry &e : l.entries)
            rows.append(ledgerRow(l.customer, e));
    }
    return RowSet(ledgerColumns(), rows);
}

// sp_rekeningpiutang: the customer statement. The ledger's rows, always
// opening with "Saldo Awal", each carrying the customer's ageing at the end
// of the period (the columns of sp_umurpiutang, its total as `umurtotal`).
RowSet statement(ProcedureCall &c)
{
    const LedgerPeriod p = ledgerPeriod(c);
    QHash<QString, CustomerAgeing> ageing;
    // Ageing is taken at the end date and keyed the same way as the ledgers.
    for (const CustomerAgeing &a : receivableAgeing(c.db(), p.to, p.range.first, p.range.last))
        ageing.insert(customerKey(a.customer), a);
    QList<QVariantList> rows;
    for (const CustomerLedger &l : customerLedgers(c.db(), p.from, p.to, p.range)) {
        // A customer with no ageing entry gets a default CustomerAgeing.
        const CustomerAgeing a = ageing.value(customerKey(l.customer.code));
        QVariantList aged;
        for (const Fixed4 amount : a.buckets)
            aged.append(money(amount));
        aged.append(money(a.total()));
        // Unlike ledger, the statement always starts with the opening row, zero included; every
        // row carries the same ageing cells.
        rows.append(ledgerRow(l.customer, openingEntry(p.from, l.opening)) + aged);
        for (const Entry &e : l.entries)
            rows.append(ledgerRow(l.customer, e) + aged);
    }
    return RowSet(ledgerColumns() +
                      QStringList{QStringLiteral("belumjatuhtempo"), QStringLiteral("umur1_30"),
                                  QStringLiteral("umur31_60"), QStringLiteral("umur61_90"),
                                  QStringLiteral("umurlebih90"), QStringLiteral("umurtotal")},
                  rows);
}

} // namespace

std::vector<TermSale> termSales(Database &db, const QString &customer, const QDate &until)
{
    // Terms are read for every credit sale of the customer (all customers when empty), whatever
    // the date, and indexed by trimmed upper-case number.
    QString sql = QStringLiteral("select NOBUKTI, NOSO, HARI from dbJual where TIPE='K'");
    QVariantList args;
    if (!customer.isEmpty()) {
        sql += QStringLiteral(" and KODECUST=:0");
        args.append(customer);
    }
    const RowSet terms = db.query(sql, args);
    QHash<QString, qsizetype> termRow;
    for (qsizetype i = 0; i < terms.size(); ++i)
        termRow.insert(terms.text(i, u"NOBUKTI").trimmed().toUpper(), i);

    std::vector<TermSale> out;
    for (const CreditSale &s : creditSales(db, customer, until)) {
        TermSale t{s, {}, 0};
        // A sale with no term row keeps an empty order number and 0 days.
        const qsizetype row = termRow.value(s.number.trimmed().toUpper(), -1);
        if (row >= 0) {
            t.order = terms.text(row, u"NOSO");
            t.days = int(terms.integer(row, u"HARI"));
        }
        out.push_back(t);
    }
    return out;
}

bool CustomerRange::contains(const QString &code) const
{
    const QString k = code.trimmed();
    const QString from = first.trimmed();
    const QString to = last.trimmed();
    // Bounds are trimmed and compared ignoring case; an empty bound is open. Example: with last
    // "C", code "C01" compares above "C" and is left out.
    return (from.isEmpty() || k.compare(from, Qt::CaseInsensitive) >= 0) &&
           (to.isEmpty() || k.compare(to, Qt::CaseInsensitive) <= 0);
}

QString customerKey(const QString &code)
{
    // The key used for every per-customer lookup in this code.
    return code.trimmed().toUpper();
}

QHash<QString, CustomerRecord> customerRecords(Database &db)
{
    const RowSet rs =
        db.query(QStringLiteral("select KodeCust, NamaCust, Alamat, Plafond from dbCustomer"));
    QHash<QString, CustomerRecord> out;
    for (qsizetype i = 0; i < rs.size(); ++i) {
        CustomerRecord c{rs.text(i, u"KodeCust"), rs.text(i, u"NamaCust"), rs.text(i, u"Alamat"),
                         rs.fixed(i, u"Plafond")};
        // When two codes give the same key, the later row read replaces the earlier one.
        out.insert(customerKey(c.code), c);
    }
    return out;
}

void registerReceivables()
{
    // Binds each procedure name to its body in the shared registry.
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"sp_selectjatuhtempo", dueCustomers);
    registry.setBody(u"sp_selectjatuhtempodet", dueSales);
    registry.setBody(u"sp_JatuhTempo", pay);
    registry.setBody(u"sp_UndoJatuhTempo", undoPayment);
    registry.setBody(u"sp_reportjatuhtempo", ledger);
    registry.setBody(u"sp_rekeningpiutang", statement);
}

} // namespace stok::server
